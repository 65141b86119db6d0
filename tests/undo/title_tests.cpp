// The title's name and mark through the in-process runner: the name Save
// writes to, marked while the canvas differs from what was last saved or
// opened; a white canvas under the start-up name is never marked.
#include <string>
#include <vector>

#include "tests/undo/program.h"

namespace {

using namespace undotest;
using testing_support::writefile;

std::vector<std::string> titles;  // every title handed to the front end, in order

class Title : public program {
protected:
    void SetUp() override
    {
        program::SetUp();
        titles.clear();
        session::attach({.title = [](const std::string& t) { titles.push_back(t); }});
    }
    void TearDown() override { session::attach({}); }
};

std::string named(const std::string& name, bool marked)
{
    return "Tavrin 3.1 \u2014 " + name + (marked ? " *" : "");
}

const std::string saveas(const std::string& name)
{
    return fileitem(95, "type " + name + "\nkey enter\n");
}

const std::string open(const std::string& name)
{
    return fileitem(60, "type " + name + "\nkey enter\n");
}

TEST_F(Title, NamesThePictureAndMarksItWhileItDiffersFromTheFile)
{
    run(pick(tavrin::id::draw) + stroke + fileitem(80) + drag(300, 300, 400, 400) + undo + redo + saveas("house.dat") +
        fileitem(47) + stroke + open("house.dat") + pick(tavrin::id::select) + selection +
        pick(tavrin::id::selectivesave) +
        "type part.dat\nkey enter\nwait 100\n" + open("part.dat"));
    EXPECT_EQ(titles, (std::vector<std::string>{
                          named("tempo.dat", false),  // start
                          named("tempo.dat", true),   // a stroke
                          named("tempo.dat", false),  // Save
                          named("tempo.dat", true),   // a second stroke
                          named("tempo.dat", false),  // undone: as saved
                          named("tempo.dat", true),   // redone
                          named("house.dat", false),  // Save As
                          named("tempo.dat", false),  // New: white under the start-up name
                          named("tempo.dat", true),   // a stroke
                          named("house.dat", false),  // Open
                          named("part.dat", true),    // S.Save: the name changes, the canvas is not in that file,
                      }));                            // nor after an Open of that part of it
}

TEST_F(Title, APngSavedIsSaved)
{
    run(pick(tavrin::id::draw) + stroke + saveas("house.png"));
    EXPECT_EQ(titles, (std::vector<std::string>{named("tempo.dat", false), named("tempo.dat", true),
                                                named("house.png", false)}));
}

TEST_F(Title, AFailedSaveOrOpenLeavesTheMark)
{
    writefile("bad.dat", "535\r\n400\r\n");  // a header without pixels
    const std::string ok = press(170, 150) + "wait 200\n";  // the message box's OK, its wait and the menu's
    run(pick(tavrin::id::draw) + stroke + open("bad.dat") + open("none.dat") + ok);
    ASSERT_FALSE(titles.empty());
    for (std::size_t k = 1; k < titles.size(); k++)
        EXPECT_NE(titles[k].find(" *"), std::string::npos) << titles[k];
}

}  // namespace
