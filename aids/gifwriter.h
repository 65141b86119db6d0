// Animated GIFs of pictures in the 16 colours (machine/palette.h), colour
// n written as index n of the film's one colour table, frame by frame:
// each frame a rectangle laid over the frames before it and shown for its
// delay; the film plays on for ever. Natively giflib writes it
// (gifwriter.cpp); on the page, which has no giflib, a writer of its own
// (web/gifwriter.cpp).
#pragma once

#include <cstdint>
#include <string>

namespace gifwriter {

class film {
public:
    film() = default;
    film(const film&) = delete;
    film& operator=(const film&) = delete;
    ~film();

    bool open(const std::string& path, int width, int height, std::string& error);  // false and why
    // The w × h colour numbers at pixels, row by row, laid at (x, y), shown
    // for delay hundredths of a second.
    bool add(int x, int y, int w, int h, const std::uint8_t* pixels, unsigned delay);
    bool close(std::string& error);  // the film ended and its file closed; false and why if any of it failed

private:
    void* file = nullptr;
    std::string path;
    bool failed = false;
};

}  // namespace gifwriter
