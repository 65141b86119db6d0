// The page's desktop clipboard (aids/desktopclip.h): the browser's
// clipboard, reached through the page (site/clipboard.js), which writes a
// Copy's PNG there and reads a picture back, or has one from a paste event.
#include "frontends/page/clipboard.h"

#include "aids/desktopclip.h"
#include "frontends/page/page.h"

namespace {

void offer(const desktopclip::offered& picture)
{
    tavrin_clipboard_offer(picture.png.data(), int(picture.png.size()));
}

// The page answers within the aid's patience, and keeps the bytes until
// they are taken.
desktopclip::found fetch(desktopclip::content& got)
{
    int size = 0, bmp = 0;
    const int found = tavrin_clipboard_fetch(&size, &bmp);
    if (found != int(desktopclip::found::content))
        return found == int(desktopclip::found::silent) ? desktopclip::found::silent : desktopclip::found::nothing;
    got.what = bmp ? desktoppicture::kind::bmp : desktoppicture::kind::png;
    got.bytes.resize(std::size_t(size));
    tavrin_clipboard_take(got.bytes.data());
    return desktopclip::found::content;
}

void tell(const std::string& text)
{
    tavrin_tell(text.c_str());
}

}  // namespace

namespace clipboard {

void attach()
{
    desktopclip::attach({.offer = offer, .fetch = fetch, .tell = tell});
}

}  // namespace clipboard
