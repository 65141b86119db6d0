// Animated GIFs through giflib: a GIF89a film with the 16 colours as its
// table, the Netscape extension that loops it, and a control block before
// each frame that leaves the frame in place and holds it for its delay.
#include "aids/gifwriter.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include "machine/palette.h"
#include "machine/regularfile.h"
#include "machine/replace.h"

namespace gifwriter {

namespace {

// The class holds the handle as void*, so its header needs nothing of giflib; a null handle comes
// back null.
GifFileType* gif(void* file)
{
    return static_cast<GifFileType*>(file);
}

constexpr int colours = 16;

std::string reason(int code)
{
    // giflib has no words for some codes, 0 among them, and gives null for those.
    const char* text = GifErrorString(code);
    return text ? text : "it could not be written";
}

// The application extension that makes viewers play the film over and over.
bool looping(GifFileType* g)
{
    const GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block number 1, then the loop count in two bytes, low byte first; a count of 0 means
    // without end.
    const GifByteType forever[] = {1, 0, 0};
    return EGifPutExtensionLeader(g, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(g, sizeof name, name) == GIF_OK &&
           EGifPutExtensionBlock(g, sizeof forever, forever) == GIF_OK && EGifPutExtensionTrailer(g) == GIF_OK;
}

}  // namespace

// Ends a film its owner did not close, its failure unheard; after close the handle is null and
// nothing is left to do.
film::~film()
{
    std::string ignored;
    close(ignored);
}

bool film::open(const std::string& name, int width, int height, std::string& error)
{
    int fd = -1, code = 0;
    if (int problem = openregular(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, fd)) {
        error = "cannot write the time-lapse '" + name + "': " + failurereason(problem);
        return false;
    }
    GifFileType* g = EGifOpenFileHandle(fd, &code);
    if (!g) {
        ::close(fd);
        error = "cannot write the time-lapse '" + name + "': " + reason(code);
        return false;
    }
    // giflib now holds fd and EGifCloseFile will close it, so the handle is kept even if a step
    // below fails: close must still end it.
    file = g;
    path = name;
    failed = false;
    // Set before the screen descriptor, since giflib writes the version stamp along with that.
    EGifSetGifVersion(g, true);
    GifColorType table[colours];
    for (int c = 0; c < colours; c++)
        table[c] = {vga::palette[c].r, vga::palette[c].g, vga::palette[c].b};
    ColorMapObject* map = GifMakeMapObject(colours, table);
    // giflib copies the table into g, so map is freed here whatever came of it.
    failed = !map || EGifPutScreenDesc(g, width, height, 4, 0, map) != GIF_OK || !looping(g);
    GifFreeMapObject(map);
    if (failed)
        error = "cannot write the time-lapse '" + name + "': " + reason(g->Error);
    return !failed;
}

bool film::add(int x, int y, int w, int h, const std::uint8_t* pixels, unsigned delay)
{
    GifFileType* g = gif(file);
    if (!g || failed)
        return false;
    const GraphicsControlBlock control{DISPOSE_DO_NOT, false, int(delay), NO_TRANSPARENT_COLOR};
    GifByteType block[4];
    EGifGCBToExtension(&control, block);
    // A control block governs the image after it, so it goes first; the null map makes the frame
    // use the film's own table.
    failed = EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, sizeof block, block) != GIF_OK ||
             EGifPutImageDesc(g, x, y, w, h, false, nullptr) != GIF_OK;
    for (int row = 0; row < h && !failed; row++)
        failed = EGifPutLine(g, const_cast<GifPixelType*>(pixels + std::size_t(row) * std::size_t(w)), w) != GIF_OK;
    return !failed;
}

bool film::close(std::string& error)
{
    GifFileType* g = gif(file);
    if (!g)
        return !failed;
    file = nullptr;
    int code = GIF_OK;
    // Read now because EGifCloseFile frees g. That call stands left of the || so that the file is
    // closed even after a failed frame, whose reason then wins over the closing's.
    const int why = g->Error;
    if (EGifCloseFile(g, &code) != GIF_OK || failed) {
        error = "cannot write the time-lapse '" + path + "': " + reason(failed ? why : code);
        failed = true;
    }
    return !failed;
}

}  // namespace gifwriter
