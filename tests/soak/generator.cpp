// The soak plan: random but plausible use of the whole program, written as a
// replay script. Every action starts and ends with the program in its main
// loop and no button held; the planner keeps what the program will hold
// (the sunk button, the remembered tool, the selection, the current file
// name, the files written) so that it knows what each shot must show.
// Drags stay right of and below the canvas's corner, where nothing but the
// canvas is registered, so that a held button never reaches another command.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <set>

#include "core/state.h"
#include "machine/graphics.h"
#include "tests/soak/soak.h"

namespace soak {

namespace {

namespace id = tavrin::id;
using bytes = std::vector<std::uint8_t>;

struct point {
    int x, y;
};

constexpr rect saferegion = {100, 50, 639, 479};
constexpr rect filemenubox = {5, 40, 70, 140};
constexpr rect editmenubox = {40, 35, 85, 90};
constexpr rect textentry = {150, 100, 400, 150};
constexpr rect aboutbox = {200, 100, 450, 200};
constexpr rect fillerbox = {200, 150, 350, 200};
constexpr rect fontbox = {200, 100, 405, 350};
constexpr rect okbutton = {160, 143, 180, 158};
constexpr rect onbutton = {210, 183, 240, 198};
constexpr rect offbutton = {300, 183, 330, 198};
constexpr rect closebox = {626, 3, 636, 12};

constexpr rect menubuttons[4] = {{5, 20, 35, 35}, {40, 20, 70, 35}, {75, 20, 105, 35}, {110, 20, 145, 35}};

// The registered rectangle of a main-screen command, ids file to canvas.
rect button(int no)
{
    if (no <= id::about)
        return menubuttons[no - id::file];
    if (no <= id::lastblank) {
        int k = no - id::paint, y = 50 + 20 * (k / 2);
        return k % 2 == 0 ? rect{5, y, 45, y + 15} : rect{50, y, 95, y + 15};
    }
    if (no == id::close)
        return closebox;
    if (no == id::palette)
        return {5, 400, 85, 420};
    return canvas;
}

bool strictlyin(point p, rect r)
{
    return r.x1 < p.x && p.x < r.x2 && r.y1 < p.y && p.y < r.y2;
}

bool within(point p, rect r)
{
    return r.x1 <= p.x && p.x <= r.x2 && r.y1 <= p.y && p.y <= r.y2;
}

rect messagebox(const char* text)
{
    settextstyle(2, 0, 4);
    return {150, 100, 170 + textwidth(text), 160};
}

// The picks of Choose Fonts: twelve samples and ten sizes.
rect fontpick(int k)
{
    if (k < 12) {
        int x = 205 + 100 * (k % 2), y = 120 + 30 * (k / 2);
        return {x, y, x + 95, y + 25};
    }
    int x = 205 + 16 * (k - 12);
    return {x, 330, x + 15, 345};
}

const std::set<std::string> reserved = {"ccp.dat", "ta~temp.dat", "soak.script"};

// ---- Files there before the run ----

bytes text(const std::string& s)
{
    return {s.begin(), s.end()};
}

bytes dump(int cols, int rows, int (*colour)(int, int))
{
    bytes b = text(std::to_string(cols - 1) + "\r\n" + std::to_string(rows - 1) + "\r\n");
    for (int a = 0; a < cols; a++)
        for (int r = 0; r < rows; r++)
            b.push_back(std::uint8_t(colour(a, r) + 28));
    return b;
}

bytes bmp(int width, int height, int sizebyte, int rowbytes, int rows, const char* signature = "BM")
{
    bytes b(1078, 0);
    b[0] = std::uint8_t(signature[0]);
    b[1] = std::uint8_t(signature[1]);
    b[2] = std::uint8_t(sizebyte);
    b[18] = std::uint8_t(width), b[19] = std::uint8_t(width >> 8);
    b[22] = std::uint8_t(height), b[23] = std::uint8_t(height >> 8);
    for (int r = 0; r < rows; r++)
        for (int k = 0; k < rowbytes; k++)
            b.push_back(std::uint8_t((k / 4 + r / 3) % 26));
    return b;
}

std::map<std::string, bytes> fixtures(std::mt19937& random)
{
    bytes garbage = {'G'};  // no number first: no picture
    for (int k = 0; k < 3000; k++)
        garbage.push_back(std::uint8_t(random()));
    return {
        {"F_letter.dat", dump(60, 70, [](int a, int r) { return (a / 10 == 1 || r / 10 == 1 || r / 10 == 3) ? 4 : 1; })},
        {"F_short.dat", text("300\r\n300\r\n\x20\x21\x22")},
        {"F_negative.dat", text("-5\r\n30\r\n\x20\x20")},
        {"F_largest.dat", text("32767\r\n32767\r\n\x2b")},
        {"F_garbage.dat", garbage},
        {"F_stripes.bmp", bmp(40, 30, 70, 40, 30)},
        {"F_padded.bmp", bmp(50, 20, 250, 52, 20)},
        {"F_endsearly.bmp", bmp(600, 400, 70, 600, 3)},
        {"F_toowide.bmp", bmp(601, 2, 70, 601, 2)},
        {"F_notbmp.bmp", bmp(4, 4, 70, 4, 4, "BX")},
    };
}

// What Open and Save make of the fixtures Open is given: whether Open draws
// it, and why a Save may not replace it (the program holds no more of it
// than what it drew), nullptr when it may.
struct fixturekind {
    bool picture;
    const char* unsaved;
};
const std::map<std::string, fixturekind> openable = {
    {"F_letter.dat", {true, nullptr}},
    {"F_short.dat", {true, "is not a whole picture"}},
    {"F_negative.dat", {false, "is not a picture"}},
    {"F_largest.dat", {true, "is larger than the canvas"}},
    {"F_garbage.dat", {false, "is not a picture"}},
    {"F_stripes.bmp", {false, "is not a picture"}},
};

// ---- The planner ----

class planner {
public:
    planner(unsigned seed, double minutes) : random(seed), length(minutes * 60'000) {}
    plan make();

private:
    // ---- Random choices ----
    int between(int lo, int hi) { return lo + int(random() % unsigned(hi - lo + 1)); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    point inside(rect r) { return {between(r.x1 + 1, r.x2 - 1), between(r.y1 + 1, r.y2 - 1)}; }
    point anywhere() { return {between(0, vga::width - 1), between(0, vga::height - 1)}; }
    point unregistered();

    // ---- Script lines ----
    void emit(const std::string& line);
    void note(const std::string& what) { emit("# " + what); }
    void wait(int ms);
    void jump(point p);
    void glide(point p, int ms);
    void click(point p, const char* down = "down", const char* up = "up");
    void settle() { wait(between(150, 400)); }
    std::string shot();
    std::string popupshot(const std::string& base, rect area, point frame, int colour, const std::string& look,
                          const std::vector<rect>& masks, bool opened = true);
    std::string restoredshot(const std::string& base, std::vector<rect> masks);
    void push(check c) { p.checks.push_back(std::move(c)); }

    // ---- What the program holds ----
    std::optional<rect> selectionbox() const;  // the selection with its top-left corner first
    std::vector<rect> press(int no);  // a click on a main-screen button; the bevels it may change
    void wrote(const std::string& name, std::optional<check> content);
    std::string filename(std::vector<int>& keys);
    std::string typed(const std::vector<int>& keys);
    void type(const std::vector<int>& keys);
    std::vector<int> wildkeys();
    std::vector<int> keysof(const std::string& s);
    std::string missingname();

    // ---- Actions ----
    void strokes();
    void stamp();
    void view();
    void about();
    void filler();
    void fonts();
    void selectivesave();
    void bmpimport();
    void filemenu();
    void openfile(const std::string& base, const std::vector<rect>& masks);
    void editmenu();
    void clipboard(int item, const std::string& base, std::vector<rect> masks);
    void transform();
    void idle();

    std::mt19937 random;
    double length;
    plan p;
    int lines = 0, shots = 0;
    point at{vga::width / 2, vga::height / 2};
    int sunk = 0;
    int fnc = 0;
    std::optional<rect> selection = rect{101, 51, 101, 51};  // as dragged; nullopt when not known
    std::string savename = "tempo.dat";
    std::map<std::string, std::string> saved;        // written files: the shot of a whole-canvas save, or ""
    std::map<std::string, check> lastwrite;          // what the last write of each file must have left
};

point planner::unregistered()
{
    for (;;) {
        point q = anywhere();
        bool free = true;
        for (int no = id::file; no <= id::canvas && free; no++) {
            rect r = button(no);
            free = !within(q, {r.x1 - 2, r.y1 - 2, r.x2 + 2, r.y2 + 2});
        }
        if (free)
            return q;
    }
}

void planner::emit(const std::string& line)
{
    p.script += line + "\n";
    lines++;
}

void planner::wait(int ms)
{
    emit("wait " + std::to_string(ms));
    p.ms += ms;
}

void planner::jump(point q)
{
    emit("move " + std::to_string(q.x) + " " + std::to_string(q.y));
    at = q;
}

void planner::glide(point q, int ms)
{
    emit("move " + std::to_string(q.x) + " " + std::to_string(q.y) + " " + std::to_string(ms));
    p.ms += ms;
    at = q;
}

// Held well under the 150 ms after a pick in Choose Fonts.
void planner::click(point q, const char* down, const char* up)
{
    jump(q);
    wait(between(15, 40));
    emit(down);
    wait(between(30, 70));
    emit(up);
    wait(between(40, 80));
}

std::string planner::shot()
{
    char name[32];
    std::snprintf(name, sizeof name, "shot-%05d.png", ++shots);
    emit(std::string("shot ") + name);
    return name;
}

std::string planner::popupshot(const std::string& base, rect area, point frame, int colour, const std::string& look,
                               const std::vector<rect>& masks, bool opened)
{
    std::string s = shot();
    check c{.what = check::popup, .shot = s, .base = base, .area = area, .masks = masks};
    c.x = frame.x, c.y = frame.y, c.colour = colour, c.look = look, c.line = lines;
    push(c);
    if (opened) {
        p.popups++;
        p.saveunder = area;
    }
    return s;
}

std::string planner::restoredshot(const std::string& base, std::vector<rect> masks)
{
    std::string s = shot();
    push({.what = check::restored, .shot = s, .base = base, .masks = std::move(masks), .line = lines});
    return s;
}

// The loop sinks the pressed button and raises every other; the commands
// that raise their own button again leave none sunk.
std::vector<rect> planner::press(int no)
{
    std::vector<rect> bevels = {button(no)};
    if (sunk != 0)
        bevels.push_back(button(sunk));
    click(inside(button(no)));
    static const std::set<int> liftthemselves = {id::file, id::edit, id::view, id::about, id::invert, id::cut, id::copy, id::paste,
                                                   id::hflip, id::vflip, id::fonts, id::filler, id::selectivesave};
    static const std::set<int> tools = {id::paint, id::draw,  id::line,   id::ellipse, id::box,
                                         id::text,  id::spray, id::select, id::erase,   id::change};
    sunk = liftthemselves.contains(no) ? 0 : no;
    if (tools.contains(no))
        fnc = no;
    return bevels;
}

std::optional<rect> planner::selectionbox() const
{
    if (!selection)
        return std::nullopt;
    const rect& s = *selection;
    return rect{std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2), std::max(s.y1, s.y2)};
}

// The file's last write, and what it must hold if that is known.
void planner::wrote(const std::string& name, std::optional<check> content)
{
    if (content)
        lastwrite[name] = *content;
    else
        lastwrite.erase(name);
}

// The text entry over the keys: at most 29 characters kept, a Backspace
// taking back the last, an extended key (0 and its code) and the other
// control characters ignored, Escape ending it with an empty answer. It
// tells how many keys the entry reads, what it answers and how many keys
// found it full (each sounds a 50 ms tone).
struct entry {
    std::size_t read = 0;
    std::string answer;
    int overflow = 0;
    bool escaped = false;
};

entry enter(const std::vector<int>& keys)
{
    entry e;
    for (; e.read < keys.size(); e.read++) {
        const int k = keys[e.read];
        if (k == 27) {
            e.read++;
            e.answer.clear();
            e.escaped = true;
            return e;
        }
        if (k == 0)
            e.read++;
        else if (k == 8 && !e.answer.empty())
            e.answer.pop_back();
        else if (k < 32)
            continue;
        else if (e.answer.size() < 29)
            e.answer.push_back(char(k));
        else
            e.overflow++;
    }
    return e;
}

std::string planner::typed(const std::vector<int>& keys)
{
    return enter(keys).answer;
}

// Printable runs as type lines, the rest as key lines, a short pause now
// and then; Enter after them all unless Escape ended the entry, and time
// for the tone of every key that did not fit.
void planner::type(const std::vector<int>& keys)
{
    const entry e = enter(keys);
    std::string run;
    auto flush = [&] {
        if (!run.empty())
            emit("type " + run);
        run.clear();
    };
    for (std::size_t i = 0; i < e.read && i < keys.size(); i++) {
        const int k = keys[i];
        if (k >= 32 && k <= 126) {
            run += char(k);
        } else {
            flush();
            emit("key " + std::to_string(k));
        }
        if (chance(5)) {
            flush();
            wait(between(5, 120));
        }
    }
    flush();
    if (!e.escaped)
        emit("key enter");
    if (e.overflow > 0)
        wait(50 * e.overflow);
}

std::vector<int> planner::keysof(const std::string& s)
{
    return {s.begin(), s.end()};
}

// Anything a hand can type, and more than fits.
std::vector<int> planner::wildkeys()
{
    std::vector<int> keys;
    int n = chance(10) ? between(30, 45) : between(0, 20);
    for (int i = 0; i < n; i++) {
        int kind = between(1, 100);
        if (kind <= 60)
            keys.push_back(between(32, 126));
        else if (kind <= 70)
            keys.push_back(8);
        else if (kind <= 78)
            keys.push_back(0), keys.push_back(between(59, 83));
        else if (kind <= 83)
            keys.push_back(27);
        else if (kind <= 93)
            keys.push_back(between(128, 255));
        else
            keys.push_back(between(1, 31));
        if (keys.back() == 13)  // Enter comes last, alone
            keys.back() = 9;
    }
    return keys;
}

// A file name as a user types it, slips and corrections included; the keys
// are left in keys and the name the program sees is returned.
std::string planner::filename(std::vector<int>& keys)
{
    static const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    static const std::string more = "abcdefghijklmnopqrstuvwxyz0123456789_";
    keys.clear();
    int n = chance(5) ? between(28, 40) : between(1, 9);
    for (int i = 0; i < n; i++) {
        keys.push_back(i == 0 ? letters[random() % letters.size()] : more[random() % more.size()]);
        if (chance(8)) {
            keys.push_back(more[random() % more.size()]);
            keys.push_back(8);
        }
    }
    if (chance(50))
        for (char c : std::string(".dat"))
            keys.push_back(c);
    if (chance(5))
        keys.insert(keys.begin() + 1, {0, 75});  // an arrow key: the name ends at its zero byte
    std::string name = typed(keys);
    return reserved.contains(name) ? filename(keys) : name;
}

std::string planner::missingname()
{
    std::vector<int> keys;
    for (;;) {
        std::string name = "zz" + filename(keys).substr(0, 20);
        if (!saved.contains(name) && !p.fixtures.contains(name))
            return name;
    }
}

// ---- Actions ----

// A tool picked, then one to three strokes with it on the canvas.
void planner::strokes()
{
    static const int tools[] = {id::paint, id::draw,   id::line,  id::ellipse, id::box,
                                id::spray, id::select, id::erase, id::change};
    int tool = tools[random() % std::size(tools)];
    note("strokes with tool " + std::to_string(tool));
    press(tool);
    wait(between(50, 200));
    bool freehand = tool == id::paint || tool == id::draw || tool == id::spray || tool == id::erase;
    for (int n = between(1, 3); n > 0; n--) {
        if (tool == id::change) {
            click(inside(canvas));
            settle();
            continue;
        }
        point anchor = inside(canvas), last = anchor;
        bool stayed = true;
        jump(anchor);
        wait(between(20, 60));
        emit("down");
        wait(between(10, 40));
        for (int legs = between(1, 4); legs > 0; legs--) {
            last = chance(85) ? inside(canvas) : inside(saferegion);
            stayed = stayed && strictlyin(last, canvas);
            glide(last, between(30, 400));
            if (freehand && chance(10)) {
                emit("rdown");
                wait(between(20, 60));
                emit("rup");
            }
        }
        wait(between(20, 60));
        emit("up");
        wait(between(150, 300));
        if (tool == id::select)
            selection = stayed ? std::optional<rect>(rect{anchor.x, anchor.y, last.x, last.y}) : std::nullopt;
    }
}

// Text: a press on the canvas asks for the text, which is stamped there.
void planner::stamp()
{
    note("text");
    press(id::text);
    wait(between(50, 150));
    std::string base = shot();
    click(inside(canvas));
    popupshot(base, textentry, {151, 108}, 1, "entry:enter text", {});
    type(wildkeys());
    settle();
    restoredshot(base, {canvas});
}

// View: the message box, which only a left press strictly inside OK closes.
void planner::view()
{
    note("view");
    std::string base = shot();
    std::vector<rect> masks = press(id::view);
    wait(between(40, 100));
    rect box = messagebox("Currently not available");
    popupshot(base, box, {151, 108}, 1, "message:Currently not available", masks);
    if (chance(50)) {
        const point outline[] = {{160, between(144, 157)}, {180, between(144, 157)}, {between(161, 179), 143},
                                 {between(161, 179), 158}};
        for (int n = between(1, 4); n > 0; n--) {
            int kind = between(1, 4);
            if (kind == 1) {
                point q = anywhere();
                if (!strictlyin(q, okbutton))
                    click(q);
            } else if (kind == 2) {
                click(outline[random() % 4]);
            } else if (kind == 3) {
                click(inside(okbutton), "rdown", "rup");
            } else {
                jump(inside(okbutton));
                emit("rdown");
                wait(between(10, 30));
                emit("down");
                wait(between(10, 30));
                emit("up");
                wait(between(10, 30));
                emit("rup");
                wait(between(30, 60));
            }
        }
        popupshot(base, box, {151, 108}, 1, "", masks, false);
    }
    click(inside(okbutton));
    settle();
    restoredshot(base, masks);
}

// About: closed by a press of any button anywhere.
void planner::about()
{
    note("about");
    std::string base = shot();
    std::vector<rect> masks = press(id::about);
    wait(between(40, 100));
    popupshot(base, aboutbox, {201, 108}, 4, "about", masks);
    static const char* const buttons[][2] = {{"down", "up"}, {"rdown", "rup"}, {"mdown", "mup"}};
    int b = chance(70) ? 0 : between(1, 2);
    click(anywhere(), buttons[b][0], buttons[b][1]);
    settle();
    restoredshot(base, masks);
}

// Filler: presses anywhere but on ON and OFF are ignored.
void planner::filler()
{
    note("filler");
    std::string base = shot();
    std::vector<rect> masks = press(id::filler);
    wait(between(40, 100));
    popupshot(base, fillerbox, {201, 158}, 6, "filler", masks);
    if (chance(40)) {
        for (int n = between(1, 3); n > 0; n--) {
            point q = chance(50) ? inside(fillerbox) : anywhere();
            if (!within(q, onbutton) && !within(q, offbutton))
                click(q);
        }
        popupshot(base, fillerbox, {201, 158}, 6, "", masks, false);
    }
    click(inside(chance(50) ? onbutton : offbutton));
    settle();
    restoredshot(base, masks);
}

// Choose Fonts: two picks, or one held long enough to count twice.
void planner::fonts()
{
    note("choose fonts");
    std::string base = shot();
    std::vector<rect> masks = press(id::fonts);
    wait(between(40, 100));
    popupshot(base, fontbox, {201, 108}, 4, "font", masks);
    if (chance(25)) {
        jump(inside(fontpick(between(0, 21))));
        wait(between(20, 40));
        emit("down");
        wait(between(400, 600));
        emit("up");
    } else {
        click(inside(fontpick(between(0, 21))));
        wait(between(200, 300));
        popupshot(base, fontbox, {201, 108}, 4, "", masks, false);
        click(inside(fontpick(between(0, 21))));
    }
    settle();
    restoredshot(base, masks);
}

// Selective Save: the selection, as dragged, to a named file.
void planner::selectivesave()
{
    note(selection ? "selective save of " + std::to_string(selection->x1) + " " + std::to_string(selection->y1) + " " +
                         std::to_string(selection->x2) + " " + std::to_string(selection->y2)
                   : "selective save of an unknown selection");
    std::string base = shot();
    std::vector<rect> masks = press(id::selectivesave);
    wait(between(40, 100));
    popupshot(base, textentry, {151, 108}, 1, "entry:Selective Save", masks);
    std::vector<int> keys;
    std::string name = chance(10) ? "" : filename(keys);
    type(keys);
    settle();
    std::string after = restoredshot(base, masks);
    if (name.empty())
        return;
    savename = name;
    saved[name] = "";
    if (selection)
        wrote(name, check{.what = check::dumped, .shot = after, .area = *selectionbox(), .file = name});
    else
        wrote(name, std::nullopt);
}

// BMP import: pictures, files of other kinds, missing and garbled names;
// each file refused is told.
void planner::bmpimport()
{
    note("bmp import");
    std::string base = shot();
    std::vector<rect> masks = press(id::bmp);
    masks.push_back(canvas);
    wait(between(40, 100));
    popupshot(base, textentry, {151, 108}, 1, "entry:BMP-filename", masks);
    static const char* const names[] = {"F_stripes.bmp", "F_padded.bmp", "F_endsearly.bmp", "F_toowide.bmp",
                                        "F_notbmp.bmp",  "F_letter.dat", "nosuch.bmp"};
    std::vector<int> keys;
    int kind = between(1, 100);
    if (kind <= 60)
        keys = keysof(names[random() % std::size(names)]);
    else if (kind <= 90)
        keys = wildkeys();
    type(keys);
    const std::string name = typed(keys);
    if (!name.empty())
        sunk = 0;
    // The first three are BMPs the import takes, unless a save has put a
    // picture in their place; any other file it refuses.
    bool taken = std::find(names, names + 3, name) != names + 3 && !saved.contains(name);
    if (!name.empty() && !taken) {
        const char* message = saved.contains(name) || p.fixtures.contains(name) ? "cannot read this BMP" : "file not found";
        wait(between(40, 100));
        popupshot(base, messagebox(message), {151, 108}, 1, std::string("message:") + message, masks);
        click(inside(okbutton));
    }
    settle();
    restoredshot(base, masks);
}

// File: New, Open, Save, Save As, or the menu left; Exit is never pressed.
void planner::filemenu()
{
    note("file menu");
    std::string base = shot();
    std::vector<rect> masks = press(id::file);
    wait(between(30, 100));
    popupshot(base, filemenubox, {6, 45}, 7, "file menu", masks);
    if (chance(30)) {  // presses that choose nothing: between the bands, below Exit, the right button
        const int borders[] = {55, 75, 90, 105};
        for (int n = between(1, 3); n > 0; n--) {
            int kind = between(1, 3);
            if (kind == 1)
                click({between(6, 59), borders[random() % 4]});
            else if (kind == 2)
                click({between(6, 59), between(120, 139)});
            else
                click({between(6, 59), between(41, 119)}, "rdown", "rup");
        }
        popupshot(base, filemenubox, {6, 45}, 7, "", masks, false);
    }
    int x = between(6, 59);
    int choice = between(1, 100);
    if (choice <= 8) {  // left without a choice
        jump(chance(50) ? inside(canvas) : point{between(60, 99), between(40, 140)});
        settle();
        restoredshot(base, masks);
    } else if (choice <= 18) {  // New
        click({x, between(41, 54)});
        settle();
        masks.push_back(canvas);
        std::string after = restoredshot(base, masks);
        push({.what = check::white, .shot = after, .area = canvas, .line = lines});
        savename = "tempo.dat";
    } else if (choice <= 50) {  // Open
        click({x, between(56, 74)});
        wait(between(40, 100));
        openfile(base, masks);
    } else if (choice <= 70) {  // Save
        click({x, between(76, 89)});
        auto fixture = openable.find(savename);
        if (!saved.contains(savename) && fixture != openable.end() && fixture->second.unsaved) {
            const std::string message = savename + " " + fixture->second.unsaved + ": use Save As";
            wait(between(40, 100));
            popupshot(base, messagebox(message.c_str()), {151, 108}, 1, "message:" + message, masks);
            click(inside(okbutton));
            settle();
            restoredshot(base, masks);
            return;
        }
        settle();
        std::string after = restoredshot(base, masks);
        saved[savename] = after;
        wrote(savename, check{.what = check::dumped, .shot = after, .area = canvas, .file = savename});
    } else {  // Save As
        click({x, between(91, 104)});
        wait(between(40, 100));
        popupshot(base, textentry, {151, 108}, 1, "entry:Save As-filename", masks);
        std::vector<int> keys;
        std::string name;
        if (chance(20) && !saved.empty()) {  // over a file saved before
            name = std::next(saved.begin(), long(random() % saved.size()))->first;
            keys = keysof(name);
        } else if (chance(90)) {
            name = filename(keys);
        }
        type(keys);
        settle();
        std::string after = restoredshot(base, masks);
        if (!name.empty()) {
            saved[name] = after;
            savename = name;
            wrote(name, check{.what = check::dumped, .shot = after, .area = canvas, .file = name});
        }
    }
}

// Open: a picture saved before, a file of another kind, a missing name or a
// file that is no picture (each told with a message box) or nothing.
void planner::openfile(const std::string& base, const std::vector<rect>& masks)
{
    popupshot(base, textentry, {151, 108}, 1, "entry:Open-filename", masks);
    static const char* const others[] = {"F_letter.dat", "F_short.dat", "F_negative.dat", "F_largest.dat",
                                         "F_garbage.dat", "F_stripes.bmp"};
    std::string name;
    int kind = between(1, 100);
    if (kind <= 40 && !saved.empty())
        name = std::next(saved.begin(), long(random() % saved.size()))->first;
    else if (kind <= 65)
        name = others[random() % std::size(others)];
    else if (kind <= 90)
        name = missingname();
    type(keysof(name));
    bool missing = !name.empty() && !saved.contains(name) && !p.fixtures.contains(name);
    auto fixture = openable.find(name);
    bool nopicture = !saved.contains(name) && fixture != openable.end() && !fixture->second.picture;
    if (missing || nopicture) {
        const char* message = missing ? "file not found" : "not a picture";
        wait(between(40, 100));
        popupshot(base, messagebox(message), {151, 108}, 1, std::string("message:") + message, masks);
        if (chance(30))
            click(anywhere(), "rdown", "rup");
        click(inside(okbutton));
    }
    settle();
    std::vector<rect> changed = masks;
    if (!missing && !nopicture && !name.empty())
        changed.push_back(canvas);
    std::string after = restoredshot(base, changed);
    if (!name.empty() && saved.contains(name) && !saved[name].empty())
        push({.what = check::loaded, .shot = after, .base = saved[name], .line = lines});
    if (!name.empty())
        savename = name;
}

// Edit: Cut, Copy, Paste, or the menu left.
void planner::editmenu()
{
    note("edit menu");
    std::string base = shot();
    std::vector<rect> masks = press(id::edit);
    wait(between(100, 200));
    popupshot(base, editmenubox, {41, 40}, 7, "edit menu", masks);
    if (chance(30)) {
        const int nothing[] = {55, 70, 38};
        for (int n = between(1, 2); n > 0; n--)
            click({between(41, 84), nothing[random() % 3]});
        popupshot(base, editmenubox, {41, 40}, 7, "", masks, false);
    }
    int x = between(41, 84);
    int choice = between(1, 4);
    if (choice == 4) {
        jump(inside(canvas));
        settle();
        restoredshot(base, masks);
        return;
    }
    const int rows[] = {between(41, 54), between(56, 69), between(71, 84)};
    click({x, rows[choice - 1]});
    settle();
    clipboard(choice, base, masks);
}

// Cut, Copy or Paste (1, 2, 3) just done, from the menu or a tool button.
void planner::clipboard(int item, const std::string& base, std::vector<rect> masks)
{
    if (item == 1) {
        rect whitened = selectionbox().value_or(saferegion);
        masks.push_back(whitened);
        std::string after = restoredshot(base, masks);
        if (selection)
            push({.what = check::white, .shot = after, .area = whitened, .line = lines});
    } else if (item == 2) {
        std::string after = restoredshot(base, masks);
        if (selection)
            wrote("ccp.dat", check{.what = check::dumped, .shot = after, .area = *selectionbox(), .file = "ccp.dat"});
        else
            wrote("ccp.dat", std::nullopt);
    } else {
        masks.push_back(canvas);
        restoredshot(base, masks);
    }
}

// A button command that acts at once: a transform, Cut, Copy or Paste, or
// one of the buttons without a command.
void planner::transform()
{
    static const int ids[] = {id::invert, id::hflip, id::vflip, id::cut, id::copy, id::paste,
                              id::firstblank, 26, 27, 28, 29, id::lastblank};
    int no = ids[random() % std::size(ids)];
    note("button " + std::to_string(no));
    std::string base = shot();
    std::vector<rect> masks = press(no);
    settle();
    if (no >= id::cut && no <= id::paste) {
        clipboard(no - id::invert, base, masks);
        return;
    }
    if (no >= id::firstblank) {
        restoredshot(base, masks);
        return;
    }
    masks.push_back(canvas);
    std::string after = restoredshot(base, masks);
    check::kind what = no == id::invert ? check::inverted : no == id::hflip ? check::hflipped : check::vflipped;
    push({.what = what, .shot = after, .base = base, .line = lines});
}

// Moves, presses of other buttons than the left, presses where nothing is
// registered, a colour from the palette.
void planner::idle()
{
    note("idle");
    int kind = between(1, 6);
    if (kind == 1)
        glide(anywhere(), between(50, 600));
    else if (kind == 2 || kind == 3)
        click(anywhere(), kind % 2 ? "rdown" : "mdown", kind % 2 ? "rup" : "mup");
    else if (kind == 4)
        click(unregistered());
    else if (kind == 5)
        click(inside(button(32)));
    else
        wait(between(100, 1500));
}

plan planner::make()
{
    p.fixtures = fixtures(random);
    wait(3000);  // the start-up tune
    while (p.ms < length) {
        p.actions++;
        int kind = between(1, 100);
        if (kind <= 25)
            strokes();
        else if (kind <= 30)
            stamp();
        else if (kind <= 35)
            view();
        else if (kind <= 39)
            about();
        else if (kind <= 44)
            filler();
        else if (kind <= 49)
            fonts();
        else if (kind <= 54)
            selectivesave();
        else if (kind <= 59)
            bmpimport();
        else if (kind <= 75)
            filemenu();
        else if (kind <= 82)
            editmenu();
        else if (kind <= 90)
            transform();
        else
            idle();
    }
    for (auto& [name, c] : lastwrite)
        p.checks.push_back(c);
    click(inside(closebox));
    return p;
}

}  // namespace

plan makeplan(unsigned seed, double minutes)
{
    return planner(seed, minutes).make();
}

}  // namespace soak
