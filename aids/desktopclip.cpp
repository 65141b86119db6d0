// The clipboard file and the desktop clipboard kept together: a Copy read
// back from the file and offered, another program's newer picture fetched
// and put into the file before the program reads it for Paste.
#include "aids/desktopclip.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "aids/bmpwrite.h"
#include "aids/recording.h"
#include "aids/dumpcodec.h"
#include "aids/pngfile.h"
#include "aids/seam.h"
#include "machine/replace.h"

namespace desktopclip {

namespace {

constexpr const char* silenttext = "the desktop clipboard did not answer";
constexpr const char* brokentext = "the picture on the desktop clipboard cannot be used";

hooks front;
void (*watcher)(const picture&) = nullptr;
bool toldsilent = false, toldbroken = false, toldunput = false;  // each told once
bool puttingin = false;  // the clipboard file is being written here, not by a Copy

void tell(const std::string& text)
{
    if (front.tell)
        front.tell(text);
    else
        std::fprintf(stderr, "tavrin: %s\n", text.c_str());
}

void once(bool& told, const std::string& text)
{
    if (!told)
        tell(text);
    told = true;
}

bool isclipboard(const char* name)
{
    return std::strcmp(name, tavrin::clipboardfile) == 0;
}

// The part of a picture that can ever show on the canvas, from any corner.
void crop(picture& p)
{
    const int w = std::min(p.width, canvas::columns), h = std::min(p.height, canvas::rows);
    if (w == p.width && h == p.height)
        return;
    picture part{w, h, std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h))};
    for (int y = 0; y < h; y++)
        std::copy_n(p.pixels.begin() + std::ptrdiff_t(y) * p.width, w, part.pixels.begin() + std::ptrdiff_t(y) * w);
    p = std::move(part);
}

}  // namespace

void attach(const hooks& h)
{
    front = h;
    toldsilent = toldbroken = toldunput = false;
}

// The clipboard emptied at start, a header without its pixel, is no
// picture, and nothing is offered for it; nor is another program's picture
// put in for Paste, which stays that program's to offer.
void heard(const filehooks::notice& n)
{
    if (!n.placed || puttingin || !front.offer || !isclipboard(n.name))
        return;
    picture p;
    const dumpcodec::reading r = dumpcodec::read(n.name, {canvas::columns, canvas::rows}, p);
    offered o;
    if (r.error == 0 && r.what == dumpcodec::fault::none && pngfile::encode(p, o.png)) {
        o.bmp = bmpwrite::encode(p);
        front.offer(o);
    }
}

// While a recording plays, the program reads the clipboard file the recorded
// session read: the desktop's pictures stay out of it.
void ahead(const char* name)
{
    if (!front.fetch || !isclipboard(name) || recording::playing())
        return;
    content got;
    switch (front.fetch(got)) {
    case found::nothing: return;
    case found::silent: once(toldsilent, silenttext); return;
    case found::content: break;
    }
    picture p;
    switch (desktoppicture::decode(got.what, got.bytes, p)) {
    case desktoppicture::result::none: return;
    case desktoppicture::result::broken: once(toldbroken, brokentext); return;
    case desktoppicture::result::picture: break;
    }
    takein(std::move(p));
}

bool takein(picture p)
{
    crop(p);
    puttingin = true;
    const int error = dumpcodec::write(tavrin::clipboardfile, p);
    puttingin = false;
    if (error) {
        once(toldunput, std::string("cannot put the desktop clipboard's picture into ") + tavrin::clipboardfile + ": " +
                            failurereason(error));
        return false;
    }
    if (watcher)
        watcher(p);
    return true;
}

void watchin(void (*taken)(const picture& p))
{
    watcher = taken;
}

}  // namespace desktopclip
