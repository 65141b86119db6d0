// The layers of the shipped sources (everything but tests/ and bench/): each
// #include "..." goes down the layers or stays in its own, and no module
// (a header with its source beside it) comes back to itself through its
// includes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layer of a path of the sources: the program's modules, the seam the
// program shares with the aids, the machine, the aids, the front ends' kit,
// the runner's library header, each front end by its folder, the converter
// and the packaging's tools; "" for a path in none of them.
std::string layerof(const std::string& path)
{
    static const std::set<std::string> program = {"core", "editor", "addons", "mouse", "imagefile", "bmp", "player"};
    const std::string top = path.substr(0, path.find('/'));
    if (program.contains(top))
        return "program";
    if (path == "aids/seam.h")
        return "seam";
    if (top == "machine" || top == "aids" || top == "convert" || top == "packaging")
        return top;
    if (top == "frontends" && path.starts_with("frontends/kit/"))
        return "kit";
    if (path == "frontends/replay/replay.h")
        return "runner";
    if (top == "frontends" && path.find('/', 10) != std::string::npos)
        return "frontend " + path.substr(10, path.find('/', 10) - 10);
    return "";
}

// Whether a file of layer from may include a file of layer to. Each layer
// takes from its own and the layers below; a front end from none of the
// others, but for the runner's library, which every front end that plays
// scripts links; the icon maker of the packaging draws on the runner.
bool allowed(const std::string& from, const std::string& to)
{
    static const std::map<std::string, std::set<std::string>> below = {
        {"program", {"machine", "seam"}},
        {"seam", {"machine"}},
        {"machine", {}},
        {"aids", {"seam", "machine"}},
        {"kit", {"machine"}},
        {"convert", {"aids", "seam", "machine"}},
        {"packaging", {"runner", "kit", "aids", "seam", "machine"}},
    };
    if (from.empty() || to.empty())
        return false;
    if (from == to)
        return true;
    if (from.starts_with("frontend "))
        return to == "runner" || to == "kit" || to == "aids" || to == "seam" || to == "machine";
    auto rule = below.find(from);
    return rule != below.end() && rule->second.contains(to);
}

struct include {
    std::string from, to;  // paths from the top of the sources
    auto operator<=>(const include&) const = default;
};

bool shipped(const fs::path& relative)
{
    const std::string top = relative.begin()->string();
    return top != "tests" && top != "bench" && !top.starts_with("build") && !top.starts_with(".") &&
           top != "node_modules";
}

// The name in a line #include "name" (white space allowed around the #),
// or "" for any other line.
std::string included(const std::string& line)
{
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return "";
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0)
        return "";
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || line[at] != '"')
        return "";
    const std::size_t end = line.find('"', at + 1);
    return end == std::string::npos ? "" : line.substr(at + 1, end - at - 1);
}

// Every #include "..." of the shipped C++ sources, named from the top of
// the sources, as it stands in the file.
std::vector<include> includes(const fs::path& root)
{
    std::vector<include> found;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), root);
        if (it->is_directory() && !shipped(relative)) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        std::ifstream in(it->path());
        for (std::string line; std::getline(in, line);)
            if (std::string name = included(line); !name.empty())
                found.push_back({relative.generic_string(), name});
    }
    std::sort(found.begin(), found.end());
    return found;
}

fs::path sources()
{
    return TAVRIN_SOURCE_DIR;
}

// A module is a header and the source beside it: their path without the ending.
std::string moduleof(const std::string& path)
{
    return path.substr(0, path.rfind('.'));
}

// The modules of the graph that come back to themselves, one cycle each,
// every module of it named in order.
std::vector<std::vector<std::string>> cycles(const std::map<std::string, std::set<std::string>>& graph)
{
    enum mark { unseen, open, done };
    std::map<std::string, mark> marks;
    std::vector<std::string> path;
    std::vector<std::vector<std::string>> found;
    std::function<void(const std::string&)> visit = [&](const std::string& m) {
        marks[m] = open;
        path.push_back(m);
        if (auto edges = graph.find(m); edges != graph.end())
            for (const std::string& next : edges->second) {
                if (marks[next] == open)
                    found.emplace_back(std::find(path.begin(), path.end(), next), path.end());
                else if (marks[next] == unseen)
                    visit(next);
            }
        path.pop_back();
        marks[m] = done;
    };
    for (const auto& [m, edges] : graph)
        if (marks[m] == unseen)
            visit(m);
    return found;
}

TEST(Layers, TheRulesTakeFromBelowOnly)
{
    struct row {
        const char* from;
        const char* to;
        bool ok;
    };
    const row rows[] = {
        {"core/loop.cpp", "editor/menus.h", true},
        {"core/loop.cpp", "machine/graphics.h", true},
        {"core/loop.cpp", "aids/seam.h", true},
        {"core/loop.cpp", "aids/session.h", false},
        {"editor/menus.cpp", "frontends/kit/band.h", false},
        {"machine/dosfile.cpp", "machine/replace.h", true},
        {"machine/dosfile.cpp", "aids/pngnames.h", false},
        {"machine/shapes.cpp", "frontends/kit/band.h", false},
        {"aids/session.cpp", "machine/mousedriver.h", true},
        {"aids/session.cpp", "frontends/kit/band.h", false},
        {"aids/opening.cpp", "core/state.h", false},
        {"frontends/kit/band.cpp", "machine/graphicsstate.h", true},
        {"frontends/kit/band.cpp", "aids/session.h", false},
        {"frontends/window/aids.cpp", "aids/session.h", true},
        {"frontends/window/frames.cpp", "frontends/kit/band.h", true},
        {"frontends/page/runner.cpp", "frontends/replay/replay.h", true},
        {"frontends/page/shot.cpp", "frontends/replay/idle.h", false},
        {"frontends/replay/host.cpp", "core/state.h", false},
        {"convert/dump.cpp", "aids/dumpcodec.h", true},
        {"convert/bmp.cpp", "bmp/colours.h", false},
        {"packaging/icon.cpp", "frontends/replay/replay.h", true},
        {"data/anything.cpp", "machine/graphics.h", false},
    };
    for (const row& r : rows)
        EXPECT_EQ(allowed(layerof(r.from), layerof(r.to)), r.ok) << r.from << " -> " << r.to;
}

TEST(Layers, EveryIncludeGoesDownward)
{
    const std::vector<include> all = includes(sources());
    ASSERT_GT(all.size(), 300u) << "the sources were not found at " << sources();
    for (const include& i : all) {
        const bool exists = fs::is_regular_file(sources() / i.to);
        EXPECT_TRUE(exists) << i.from << " includes \"" << i.to << "\", which is no file of the sources";
        EXPECT_TRUE(allowed(layerof(i.from), layerof(i.to)))
            << i.from << " (" << layerof(i.from) << ") includes " << i.to << " (" << layerof(i.to) << ")";
    }
}

TEST(Layers, NoModuleIncludesItselfRoundAbout)
{
    std::map<std::string, std::set<std::string>> graph;
    for (const include& i : includes(sources()))
        if (moduleof(i.from) != moduleof(i.to))
            graph[moduleof(i.from)].insert(moduleof(i.to));
    for (const std::vector<std::string>& cycle : cycles(graph)) {
        std::string text;
        for (const std::string& m : cycle)
            text += m + " -> ";
        ADD_FAILURE() << "a cycle: " << text << cycle.front();
    }
}

}  // namespace
