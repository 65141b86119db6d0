// The picture the page hands out (its downloads and links) and takes in (a
// link's picture): the canvas as at the program's last rest, in a buffer
// the page may also fill itself, and the files of the buffer written by the
// aids' own writers, byte for byte what the program's saves write: the
// pixel dump of Save, the 4-bit palette PNG of Save As .png.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

#include "aids/canvascopy.h"
#include "aids/dumpcodec.h"
#include "aids/picture.h"
#include "aids/pngfile.h"
#include "aids/session.h"

namespace {

canvascopy::pixels buffer;       // the canvas's colour numbers, row by row
std::vector<std::uint8_t> file;  // the last file written of it

picture buffered()
{
    return {canvas::columns, canvas::rows, std::vector<std::uint8_t>(buffer.begin(), buffer.end())};
}

}  // namespace

extern "C" {

// The buffer filled with the canvas: as at the last rest, before the first
// as the screen shows it.
EMSCRIPTEN_KEEPALIVE std::uint8_t* web_picture()
{
    if (!session::rested(buffer))
        canvascopy::grab(buffer);
    return buffer.data();
}

// The buffer as the program's own picture file; its length in web_filesize.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_dump()
{
    file = dumpcodec::encode(buffered());
    return file.data();
}

// The buffer as a PNG file, or nullptr if none could be made.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_png()
{
    return pngfile::encode(buffered(), file) ? file.data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int web_filesize()
{
    return int(file.size());
}

}  // extern "C"
