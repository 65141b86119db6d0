// tavrin-convert IN OUT: Tavrin pictures to PNG or BMP, and PNG pictures to
// Tavrin pictures. The kind of each file is told by its name's ending.
#include <cctype>
#include <cstdio>
#include <string>

#include "convert/fileio.h"
#include "convert/picture.h"

namespace {

bool endswith(const std::string& name, const char* ending)
{
    std::string e = ending;
    if (name.size() < e.size())
        return false;
    for (std::size_t k = 0; k < e.size(); k++)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - e.size() + k])) != e[k])
            return false;
    return true;
}

// Whether the PNG reader may open the file: a folder, a pipe or a device
// is refused before libpng sees it.
std::string readable(const std::string& name)
{
    std::FILE* f = nullptr;
    std::string problem = convert::openinput(name, f);
    if (f)
        std::fclose(f);
    return problem;
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "tavrin-convert: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace convert;
    if (argc != 3)
        return fail("usage: tavrin-convert IN OUT  (picture.dat to .png or .bmp, or picture.png to a Tavrin picture)");
    std::string in = argv[1], out = argv[2];
    picture p;
    std::string problem;
    if (endswith(in, ".png")) {
        if (endswith(out, ".png") || endswith(out, ".bmp"))
            return fail("a PNG picture converts to a Tavrin picture; give OUT another ending, such as .dat");
        problem = readable(in);
        if (problem.empty())
            problem = readpng(in, p);
        if (problem.empty())
            problem = writedump(out, p);
    } else {
        problem = readdump(in, p);
        if (problem.empty())
            problem = endswith(out, ".png")   ? writepng(out, p)
                      : endswith(out, ".bmp") ? writebmp(out, p)
                                              : "a Tavrin picture converts to .png or .bmp; OUT ends in neither";
    }
    return problem.empty() ? 0 : fail(problem);
}
