// The fuzz harnesses: one function per reader of outside input. Each takes
// arbitrary bytes, hands them to the reader as a file in the current
// directory, bounds the work it asks for and checks what must hold whatever
// the bytes are; a broken rule ends the process with a message. libFuzzer
// drives them one at a time (entry.cpp); the test suite runs every one on
// its seeds and on mutations of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The readers name their files without a directory, so each run goes into a
// scratch directory of its own and back out, and the fuzzer's own relative
// paths keep their meaning.
void scratch();                       // a fresh directory (on tmpfs if there is one, in $TAVRIN_FUZZ_SCRATCH if set), removed at exit
void enter();                         // the scratch directory becomes the current one
void leave(const std::string& dir);   // dir becomes the current directory again
void prepare();                       // graphics mode entered and the in-process runner armed with no input

int loadimage(const std::uint8_t* data, std::size_t size);   // a picture file opened at the canvas corner
int paste(const std::uint8_t* data, std::size_t size);       // the clipboard pasted: origin from 4 bytes, then the file
int saveunder(const std::uint8_t* data, std::size_t size);   // a save-under restored: how it was saved and the rectangle from 9 bytes, then the file
int bmpload(const std::uint8_t* data, std::size_t size);     // a BMP file imported at the canvas corner
int music(const std::uint8_t* data, std::size_t size);       // a tone file played
int strokefont(const std::uint8_t* data, std::size_t size);  // a stroked-font file loaded and written with
int script(const std::uint8_t* data, std::size_t size);      // a replay script parsed
int recording(const std::uint8_t* data, std::size_t size);   // a recorded session read through
int convertdump(const std::uint8_t* data, std::size_t size); // a Tavrin picture converted to each format and back
int convertpng(const std::uint8_t* data, std::size_t size);  // a PNG converted to a Tavrin picture and back
int desktoppicture(const std::uint8_t* data, std::size_t size);  // what another program put on the desktop clipboard: its kind from 1 byte, then the bytes

struct target {
    const char* name;
    int (*run)(const std::uint8_t*, std::size_t);
};

inline constexpr target targets[] = {
    {"loadimage", loadimage}, {"paste", paste},           {"saveunder", saveunder}, {"bmpload", bmpload},
    {"music", music},         {"strokefont", strokefont}, {"script", script},     {"convertdump", convertdump},
    {"convertpng", convertpng}, {"recording", recording}, {"desktoppicture", desktoppicture},
};

}  // namespace fuzz
