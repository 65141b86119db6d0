// tavrin-convert [--to-bmp-import] IN OUT: Tavrin pictures to PNG or BMP,
// and PNG pictures to Tavrin pictures. The kind of each file is told by its
// name's ending; --to-bmp-import makes the BMP the BMP button imports.
#include <cstdio>
#include <string>

#include "convert/picture.h"
#include "machine/filenames.h"

namespace {

bool endswith(const std::string& name, const char* ending)
{
    return hasending(name.c_str(), ending);
}

// The 600 x 400 here is typed by hand; the limit applied comes from bmpwidest and bmphighest, so a
// change there needs one here too.
constexpr const char* usage =
    "usage: tavrin-convert IN OUT\n"
    "       tavrin-convert --to-bmp-import IN OUT.bmp\n"
    "Converts pictures; the kind of each file is told by its name's ending:\n"
    "  picture.dat picture.png   a 4-bit PNG, colour n as index n\n"
    "  picture.dat picture.bmp   an 8-bit BMP that common viewers open\n"
    "  photo.png picture.dat     a Tavrin picture, each pixel the nearest of the 16 colours\n"
    "  --to-bmp-import           an 8-bit BMP that Tavrin's BMP button imports as the\n"
    "                            picture it came from (at most 600 x 400 pixels)\n"
    "  --help, --version         show this, or the version, and exit\n";

// Gives back 1 so that main can print the message and end with the exit status in one return.
int fail(const std::string& message)
{
    std::fprintf(stderr, "tavrin-convert: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace convert;
    // Stays empty when there are no arguments, which lets the tests below run and leaves the
    // refusal to the argument count.
    std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 2 && first == "--version") {
        // TAVRIN_VERSION must be a string literal, since it is joined to the text before it at
        // compile time.
        std::puts("tavrin-convert " TAVRIN_VERSION);
        return 0;
    }
    bool forimport = first == "--to-bmp-import";
    // argc counts the program's name too: 4 is name, option, IN and OUT. A leading dash is refused
    // in the first argument only, so a mistyped option is not taken for IN; ./-a.dat still passes.
    if (argc != (forimport ? 4 : 3) || (!forimport && first.starts_with("-")))
        return fail("usage: tavrin-convert [--to-bmp-import] IN OUT  (see tavrin-convert --help)");
    std::string in = argv[forimport ? 2 : 1], out = argv[forimport ? 3 : 2];
    picture p;
    if (forimport) {
        // Both endings are checked before readdump runs, so a wrong name is reported without
        // reading IN.
        std::string problem = endswith(in, ".png") ? "--to-bmp-import converts a Tavrin picture, not a PNG"
                              : !endswith(out, ".bmp") ? "--to-bmp-import writes a BMP; give OUT the ending .bmp"
                                                       : readdump(in, p);
        if (problem.empty())
            problem = writebmpimport(out, p);
        return problem.empty() ? 0 : fail(problem);
    }
    std::string problem;
    // Without the ending .png, IN is read as a Tavrin picture whatever its name, and readdump
    // judges the contents.
    if (endswith(in, ".png")) {
        if (endswith(out, ".png") || endswith(out, ".bmp"))
            return fail("a PNG picture converts to a Tavrin picture; give OUT another ending, such as .dat");
        problem = readpng(in, p);
        if (problem.empty())
            problem = writedump(out, p);
    } else {
        problem = readdump(in, p);
        // OUT's ending is judged only after a successful read, so with both a bad IN and a bad
        // ending the message is about IN.
        if (problem.empty())
            problem = endswith(out, ".png")   ? writepng(out, p)
                      : endswith(out, ".bmp") ? writebmp(out, p)
                                              : "a Tavrin picture converts to .png or .bmp; OUT ends in neither";
    }
    return problem.empty() ? 0 : fail(problem);
}
