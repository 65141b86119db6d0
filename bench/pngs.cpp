// tavrin-pngbench: the worst PNGs of at most 16 MB for the PNG module, each
// read as the program opens a PNG (scaled down to fit the canvas) in a
// process of its own: the time it takes and the process's peak memory.
// The cases are the limits of what is read (the most pixels, the most
// inflated bytes, interlaced), and files made to cost: megabytes of text
// chunks, and a data stream that runs on for gigabytes past its rows.
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "aids/pngfile.h"

namespace {

using bytes = std::vector<std::uint8_t>;

void putbig(bytes& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

void chunk(bytes& out, const char* type, const bytes& data)
{
    putbig(out, std::uint32_t(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putbig(out, std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// A zlib stream of the rows, lengths[k] bytes each (filter byte included)
// as row(k, line) fills them, and then zeros megabytes of zeros; the block
// of a megabyte of zeros after a full flush is the same every time, and is
// made once and repeated.
bytes stream(const std::vector<std::size_t>& lengths, const std::function<void(std::size_t, bytes&)>& row,
             std::uint64_t zeros)
{
    z_stream z{};
    deflateInit(&z, 6);
    bytes out, line, piece(1 << 20);
    auto put = [&](const bytes& in, std::size_t n, int flush) {
        z.next_in = const_cast<Bytef*>(in.data());
        z.avail_in = uInt(n);
        do {
            z.next_out = piece.data();
            z.avail_out = uInt(piece.size());
            deflate(&z, flush);
            out.insert(out.end(), piece.data(), z.next_out);
        } while (z.avail_out == 0);
    };
    for (std::size_t k = 0; k < lengths.size(); k++) {
        line.resize(lengths[k]);
        row(k, line);
        put(line, line.size(), Z_NO_FLUSH);
    }
    if (zeros > 0) {
        const bytes megabyte(1 << 20, 0);
        put(megabyte, megabyte.size(), Z_FULL_FLUSH);
        put(megabyte, megabyte.size(), Z_FULL_FLUSH);
        const std::size_t before = out.size();
        put(megabyte, megabyte.size(), Z_FULL_FLUSH);
        const bytes block(out.begin() + long(before), out.end());
        for (std::uint64_t k = 3; k < zeros; k++)
            out.insert(out.end(), block.begin(), block.end());
    }
    put(line, 0, Z_FINISH);
    deflateEnd(&z);
    return out;
}

struct shape {
    std::uint32_t width, height;
    int depth, colourtype;
    bool interlaced;
};

bytes png(const shape& s, const bytes& data, const std::vector<std::pair<const char*, bytes>>& before = {})
{
    bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, header;
    putbig(header, s.width);
    putbig(header, s.height);
    header.insert(header.end(), {std::uint8_t(s.depth), std::uint8_t(s.colourtype), 0, 0, std::uint8_t(s.interlaced)});
    chunk(out, "IHDR", header);
    for (const auto& [type, body] : before)
        chunk(out, type, body);
    chunk(out, "IDAT", data);
    chunk(out, "IEND", {});
    return out;
}

// The rows of a picture of that shape, pass after pass when interlaced, in
// a pattern that deflates neither to nothing nor not at all.
bytes pixels(const shape& s, std::uint64_t zeros = 0)
{
    const pngfile::layout l{s.width, s.height, s.depth, s.colourtype, s.interlaced};
    std::vector<std::size_t> lengths;
    for (const adam7::pass& p : adam7::passes(s.interlaced))
        if (p.columns(s.width) > 0)
            lengths.insert(lengths.end(), p.rows(s.height),
                           1 + (std::size_t(p.columns(s.width)) * std::size_t(l.channels() * s.depth) + 7) / 8);
    return stream(lengths, [](std::size_t y, bytes& line) {
        line[0] = std::uint8_t(y % 5);
        for (std::size_t k = 1; k < line.size(); k++)
            line[k] = std::uint8_t((k * 7 + y * 13) ^ (k >> 5));
    }, zeros);
}

struct testcase {
    const char* what;
    std::function<bytes()> make;
};

// The peak resident memory of this program since it was started, in kB
// (the kernel's count since the exec, which the rusage of a child would
// count from the fork, the parent's memory included).
long peakmemory()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    long kb = -1;
    char line[256];
    while (status && std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    if (status)
        std::fclose(status);
    return kb;
}

// Reads the file as the program opens a PNG, and says on stdout how long it
// took, the peak memory and what it read.
int readone(const char* file)
{
    picture p;
    std::string detail;
    pngfile::loss lost;
    auto begun = std::chrono::steady_clock::now();
    pngfile::outcome o = pngfile::read(file, p, detail, lost, pngfile::sizing::fit);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    std::printf("%f %ld %s\n", s, peakmemory(),
                (o == pngfile::outcome::read ? std::to_string(p.width) + "x" + std::to_string(p.height)
                                             : o == pngfile::outcome::toolarge ? std::string("too large") : detail)
                    .c_str());
    return 0;
}

// The case read by this program started afresh, so that its peak memory is
// the reading's alone: seconds, and the peak in kB.
bool measure(const std::string& file, double& seconds, long& peak, std::string& result)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        dup2(fds[1], 1);
        execl("/proc/self/exe", "tavrin-pngbench", "--read", file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char text[256] = "";
    ssize_t n = read(fds[0], text, sizeof text - 1);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (n <= 0)
        return false;
    text[n] = 0;
    char* rest = nullptr;
    seconds = std::strtod(text, &rest);
    peak = std::strtol(rest, &rest, 10);
    result = rest && *rest ? rest + 1 : "";
    while (!result.empty() && result.back() == '\n')
        result.pop_back();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--read")
        return readone(argv[2]);
    const shape mostpixels{6000, 4000, 1, 0, false}, pal8{6000, 4000, 8, 3, false};
    const shape rgba8{3200, 3200, 8, 6, false}, rgb16{2600, 2680, 16, 2, false}, adam7{3200, 3200, 8, 6, true};
    bytes palette;
    for (int k = 0; k < 256; k++)
        palette.insert(palette.end(), {std::uint8_t(k), std::uint8_t(255 - k), std::uint8_t(k * 7)});
    const testcase cases[] = {
        {"24 million pixels, 1 bit grey", [&] { return png(mostpixels, pixels(mostpixels)); }},
        {"24 million pixels, 8 bit palette", [&] { return png(pal8, pixels(pal8), {{"PLTE", palette}}); }},
        {"40 MB of rows, RGBA 8 bit", [&] { return png(rgba8, pixels(rgba8)); }},
        {"40 MB of rows, RGB 16 bit", [&] { return png(rgb16, pixels(rgb16)); }},
        {"40 MB of rows, RGBA interlaced", [&] { return png(adam7, pixels(adam7)); }},
        {"16 MB of zTXt chunks", [&] {
             bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
             const bytes spaces(std::size_t(7) << 20, ' ');
             uLongf size = compressBound(uLong(spaces.size()));
             bytes packed(size);
             compress2(packed.data(), &size, spaces.data(), uLong(spaces.size()), 9);
             text.insert(text.end(), packed.begin(), packed.begin() + long(size));
             std::vector<std::pair<const char*, bytes>> chunks(std::size_t(16 << 20) / text.size(), {"zTXt", text});
             return png({2, 2, 8, 0, false}, pixels({2, 2, 8, 0, false}), chunks);
         }},
        {"a data stream running on for 4 GB of zeros", [&] { return png({64, 64, 8, 0, false}, pixels({64, 64, 8, 0, false}, 4096)); }},
    };
    char folder[] = "/tmp/tavrin-pngbench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    std::printf("%-44s %10s %10s %12s  %s\n", "case", "file", "time", "peak memory", "read as");
    for (const testcase& c : cases) {
        const std::string file = std::string(folder) + "/case.png";
        const bytes b = c.make();
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (!f || std::fwrite(b.data(), 1, b.size(), f) != b.size() || std::fclose(f) != 0)
            return 1;
        double seconds = 0;
        long peak = 0;
        std::string result;
        if (!measure(file, seconds, peak, result))
            return 1;
        std::printf("%-44s %7.1f MB %8.3f s %9.1f MB  %s\n", c.what, double(b.size()) / (1 << 20), seconds,
                    double(peak) / 1024, result.c_str());
        std::remove(file.c_str());
    }
    rmdir(folder);
    return 0;
}
