// Test helpers: scratch directories, files, screen copies, PNG reading and
// the runner started as its own process.
#include "tests/support/support.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/state.h"
#include "machine/graphics.h"

namespace testing_support {

// Gives tests a scratch directory that stays the working directory while its object lives, so the
// other helpers can use relative names. Screen copies and PNG files both come back as one palette
// index per byte, row by row, and can be compared directly. The replay runner is started as a
// separate process in the current directory, while resetprogram() works on the program inside the
// test's own process.
tempdir::tempdir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("no scratch directory", pattern, std::error_code(errno, std::generic_category()));
    dir = pattern;
    previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
}

tempdir::~tempdir()
{
    // The old directory is restored before the scratch one is removed, so the process is not left
    // in a directory that is gone.
    std::filesystem::current_path(previous);
    std::error_code ignored;
    // Owner rights are given back first, since a test may have taken them away and the removal
    // would then fail. Errors of both steps are dropped.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(dir, ignored);
}

std::vector<std::uint8_t> bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> readfile(const std::string& name)
{
    // A file that cannot be opened gives an empty result, the same as an empty file; exists()
    // tells the two apart.
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writefile(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void writefile(const std::string& name, const std::string& text)
{
    writefile(name, bytes(text));
}

bool exists(const std::string& name)
{
    return std::filesystem::exists(name);
}

std::vector<std::uint8_t> screen()
{
    const std::uint8_t* first = &vga::screen[0][0];
    return {first, first + vga::width * vga::height};
}

void writergba(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&image, name.c_str(), 0, rgba.data(), 0, nullptr)) << image.message;
}

bool readpng(const std::string& name, std::vector<std::uint8_t>& pixels, int& width, int& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, name.c_str()))
        return false;
    // Pictures without a palette are refused, because callers compare colour numbers and not
    // shades. The image has been opened by now and must be freed on this way out too.
    if (!(image.format & PNG_FORMAT_FLAG_COLORMAP)) {
        png_image_free(&image);
        return false;
    }
    // This format yields one index byte per pixel; the colours go to a separate map that is read
    // and then discarded.
    image.format = PNG_FORMAT_RGB_COLORMAP;
    width = int(image.width);
    height = int(image.height);
    pixels.assign(PNG_IMAGE_SIZE(image), 0);
    std::vector<std::uint8_t> colormap(PNG_IMAGE_COLORMAP_SIZE(image));
    bool ok = png_image_finish_read(&image, nullptr, pixels.data(), 0, colormap.data());
    png_image_free(&image);
    return ok;
}

std::string bindir()
{
    char path[PATH_MAX];
    // readlink() adds no closing zero, so a byte is held back for it. On failure the path becomes
    // empty.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    path[n > 0 ? n : 0] = 0;
    return std::filesystem::path(path).parent_path();
}

int runreplay(const std::string& script, const std::string& args)
{
    writefile("script.txt", script);
    std::string command = bindir() + "/tavrin-replay script.txt " + args;
    int status = std::system(command.c_str());
    // A runner that did not exit by itself, for instance one ended by a signal, gives -1, apart
    // from the exit codes 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void resetprogram()
{
    using namespace tavrin;
    int driver = 9, mode = 2;
    // Graphics are set up before the program's state; drawing the main screen is left to the
    // caller, through tavrin::start().
    initgraph(&driver, &mode, "");
    startstate();
}

}  // namespace testing_support
