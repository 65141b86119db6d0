// The screen's texts and their reading: the main screen's labels, the tool
// that looks pressed and the current colour; a pop-up's texts while it is
// shown, gone when the screen under it comes back and the labels it covered
// read again; a text field's characters as one line; and a Text stamp, part
// of the picture, never taken for the program's own words.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "addons/addons.h"
#include "aids/readout.h"
#include "aids/screentext.h"
#include "aids/seam.h"
#include "aids/sessionprobe.h"
#include "core/state.h"
#include "editor/mainscreen.h"
#include "imagefile/pixeldump.h"
#include "machine/graphics.h"
#include "tests/support/support.h"

namespace {

using strings = std::vector<std::string>;

class Readout : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::resetprogram();
        session::reset();
        screentext::watch();
        tavrin::start();
        restpoint(tavrin::savename);  // the main loop's first pass
    }

    static readout::reading now() { return readout::now(vga::screen); }

    static strings shown(bool picture = false)
    {
        strings out;
        for (const screentext::line& l : screentext::lines(vga::screen))
            if (l.picture == picture)
                out.push_back(l.text);
        return out;
    }

    static bool has(const strings& all, const std::string& one)
    {
        return std::find(all.begin(), all.end(), one) != all.end();
    }

    // A message box as the program draws one, without waiting for OK.
    static void messagebox(const char* text)
    {
        settextstyle(2, 0, 4);
        const int right = 170 + textwidth(text);
        tavrin::back(150, 100, right, 160, 0);
        tavrin::openwindow(150, 100, right, 160, tavrin::title, 1, 1, 8, 15, 7);
        setcolor(0);
        tavrin::buttonon(160, 143, 180, 158, "OK", 3);
        setcolor(0);
        outtextxy(160, 120, text);
    }

    static void closemessagebox(const char* text)
    {
        tavrin::back(150, 100, 170 + textwidth(text), 160, 1);
    }

    testing_support::tempdir dir;
};

TEST_F(Readout, TheMainScreenItsPressedToolAndTheCurrentColour)
{
    const strings labels = shown();
    for (const char* l : {"Tavrin 3.1", "X", "File", "Edit", "View", "About", "Paint", "ellipse", "Inv.Col", "BMP", "Tavrin"})
        EXPECT_TRUE(has(labels, l)) << l;
    EXPECT_EQ(now(), (readout::reading{.open = {}, .tool = "", .colour = 0}));

    tavrin::toolset(tavrin::id::box);
    EXPECT_EQ(now().tool, "Box");
    tavrin::toolset(tavrin::id::change);
    EXPECT_EQ(now().tool, "Change");
    tavrin::toolset(tavrin::id::file);  // a menu button: no tool looks pressed
    EXPECT_EQ(now().tool, "");
    tavrin::lift(tavrin::id::file);

    setfillstyle(1, 12);
    bar(7, 432, 83, 448);  // a palette pick repaints the box's swatch
    EXPECT_EQ(now().colour, 12);
    EXPECT_EQ(readout::colourname(12), "light red");
    EXPECT_EQ(readout::where(300, 200, vga::screen), "x 300, y 200 on the canvas, white");
    EXPECT_EQ(readout::where(50, 405, vga::screen), "x 50, y 405 on the palette, red");
    EXPECT_EQ(readout::where(25, 97, vga::screen), "x 25, y 97 on Box");
    EXPECT_EQ(readout::where(50, 460, vga::screen), "x 50, y 460");
}

TEST_F(Readout, APopUpIsReadWhileShownAndWhatItCoveredComesBack)
{
    for (const char* text : {"file not found", "Currently not available", "cannot save file"}) {
        SCOPED_TRACE(text);
        messagebox(text);
        EXPECT_EQ(now().open, (strings{"Tavrin 3.1", text, "OK"}));  // the close box's X is not read
        closemessagebox(text);
        restpoint(tavrin::savename);
        EXPECT_EQ(now().open, strings{});
        EXPECT_FALSE(has(shown(), text));
    }

    // The File menu over the tool bar hides the labels under it, which come back with the screen under it.
    tavrin::back(5, 40, 70, 140, 0);
    const char* items[] = {"New", "Open", "Save", "Save As", "Exit"};
    tavrin::menu(5, 40, items, 5, 7);
    EXPECT_EQ(now().open, (strings{"New", "Open", "Save", "Save As", "Exit"}));
    EXPECT_FALSE(has(shown(), "Paint"));
    EXPECT_FALSE(has(shown(), "Line"));
    tavrin::back(5, 40, 70, 140, 1);
    EXPECT_TRUE(has(shown(), "Paint"));
    EXPECT_TRUE(has(shown(), "Line"));
    EXPECT_FALSE(has(shown(), "Save As"));
}

// The text field writes each character in a cell of its own, 6 pixels on,
// whitening the cell first, and Backspace whitens the last cell.
TEST_F(Readout, ATextFieldsCharactersAreOneLineAsTheyStand)
{
    tavrin::back(150, 100, 400, 150, 0);
    tavrin::openwindow(150, 100, 400, 150, "Save As-filename", 1, 1, 8, 15, 7);
    tavrin::textfield(155, 118, 30);
    setcolor(0);
    settextstyle(2, 0, 4);
    EXPECT_EQ(now().open, strings{"Save As-filename"});
    int in2 = 0;
    for (char c : std::string("Wide mimWq\bx")) {
        setfillstyle(1, 15);
        if (c == '\b') {
            in2 -= 6;
            bar(158 + in2, 120, 158 + in2 + textwidth("W"), 120 + textheight("Wg"));
            continue;
        }
        const char in[2] = {c, 0};
        bar(158 + in2, 120, 158 + in2 + textwidth(in), 120 + textheight(in));
        outtextxy(158 + in2, 120, in);
        in2 += 6;
    }
    EXPECT_EQ(now().open, (strings{"Save As-filename", "Wide mimWx"}));
    tavrin::back(150, 100, 400, 150, 1);
    restpoint(tavrin::savename);
    EXPECT_EQ(now().open, strings{});
    EXPECT_FALSE(has(shown(), "Wide mimWx"));
}

TEST_F(Readout, TextStampedOnTheCanvasIsThePicturesAndGoesWhenPaintedOver)
{
    setviewport(100, 50, 635, 450, 1);
    setcolor(4);
    settextstyle(2, 0, 4);
    outtextxy(50, 60, "Hello");
    setviewport(0, 0, 639, 479, 1);
    restpoint(tavrin::savename);
    EXPECT_EQ(shown(true), strings{"Hello"});
    EXPECT_EQ(now().open, strings{});
    setfillstyle(1, 4);
    bar(140, 100, 250, 130);  // a filled Box in the text's colour over it
    EXPECT_EQ(shown(true), strings{});
}

}  // namespace
