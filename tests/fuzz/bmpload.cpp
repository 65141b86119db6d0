// BMP import under arbitrary files, at the canvas corner in the canvas
// viewport as the BMP button calls it. The answer follows from the first 25
// bytes alone; a rejected file changes nothing; an accepted one draws only
// inside the canvas and the rows and columns its header announces.
#include <algorithm>

#include "bmp/bmp.h"
#include "machine/graphics.h"
#include "tests/fuzz/checks.h"
#include "tests/fuzz/harness.h"

namespace fuzz {

namespace {

// The answer the header asks for, read as the import reads it: 25 bytes,
// zeros where the file is shorter.
int expected(const std::uint8_t* data, std::size_t size, int& columns, int& rows)
{
    std::uint8_t record[25] = {};
    std::copy_n(data, std::min<std::size_t>(size, 25), record);
    if (record[0] != 'B' || record[1] != 'M')
        return -2;
    if (record[2] != 250 && record[2] != 70)
        return -3;
    int width = record[18] | record[19] << 8;
    int height = record[22] | record[23] << 8;
    if (width > 600 || height > 400)
        return -4;
    columns = width + (record[2] == 250 ? 1 : 0);
    rows = height;
    return 0;
}

}  // namespace

int bmpload(const std::uint8_t* data, std::size_t size)
{
    paintpattern();
    writeinput("picture.bmp", data, size);
    setviewport(100, 50, 635, 450, 1);
    int result = tavrin::BMPload(100, 50, "picture.bmp");

    int columns = 0, rows = 0;
    require(result == expected(data, size, columns, rows), "the import gave another answer than its header asks for");
    require(viewportis(100, 50, 635, 450), "the import moved the viewport");
    if (result != 0) {
        require(patternoutside(0, 0, -1, -1), "a rejected file changed the screen");
        return 0;
    }
    require(patternoutside(100, 50, std::min(635, 99 + columns), std::min(450, 49 + rows)),
            "the import drew outside the canvas or the picture's own rectangle");
    static screenimage expected;
    copypattern(expected);
    drawbmp(data, size, expected);
    require(screenis(expected), "the import drew otherwise than the format says");
    return 0;
}

}  // namespace fuzz
