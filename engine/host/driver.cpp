/*
 * Turns each script line into a closure, then calls the closures in line order. A table keyed by
 * command name holds the parsers; a parser reads its words through the argument helpers, which
 * throw ScriptSyntaxError, and returns an action that has copied what it needs. The actions work
 * on the host when their turn comes: they advance it, push input into its engine, or look at the
 * display tree, the native dialogs and the documents as they are at that moment. An action reports
 * through a DriverResult, and the run loop logs the first failure and stops.
 */
#include "engine/host/driver.h"

#include "engine/display/group.h"
#include "engine/display/text.h"
#include "engine/host/display_query.h"
#include "engine/host/frame_probe.h"
#include "engine/host/headless_host.h"
#include "engine/host/script_includes.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

// ---- arguments -------------------------------------------------------------------------------

void DriverArgs::expectCount(std::size_t min, std::size_t max) const {
    // Both bounds are inclusive, and equal bounds ask for an exact count. With 4 and 5, three
    // arguments give "takes 4 to 5 arguments, got 3"; with 1 and 1, two give "takes 1 argument,
    // got 2".
    std::size_t n = count();
    if (n >= min && n <= max) return;
    std::string want = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    throw ScriptSyntaxError("takes " + want + " argument" + (max == 1 ? "" : "s") + ", got " + std::to_string(n));
}

// The index must be below count(), as word() does not check it; parsers call expectCount or
// count() first.
double DriverArgs::number(std::size_t i) const {
    const std::string& w = word(i);
    double v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // is compared too: "12px" would otherwise pass as 12. It also accepts "inf" and "nan", which
    // the finite test turns away.
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
        throw ScriptSyntaxError("\"" + w + "\" is not a number");
    return v;
}

double DriverArgs::nonNegative(std::size_t i) const {
    double v = number(i);
    if (v < 0) throw ScriptSyntaxError("\"" + word(i) + "\" is negative");
    return v;
}

int DriverArgs::positiveInteger(std::size_t i) const {
    double v = number(i);
    // The word has been read as a double, so "3.0" and "1e3" pass, as 3 and 1000, while 0 and 2.5
    // are refused. The limit of a million keeps the cast to int in range.
    if (v < 1 || v != std::floor(v) || v > 1e6) throw ScriptSyntaxError("\"" + word(i) + "\" is not a whole number from 1");
    return static_cast<int>(v);
}

std::string DriverArgs::text() const {
    if (count() == 0) throw ScriptSyntaxError("needs a text");
    return rest();
}

// ---- the driver ------------------------------------------------------------------------------

Driver::Driver(HeadlessHost& host, std::ostream& log) : host_(host), log_(log) {
    // The built-in commands go in first, so one added later under the same name takes their place.
    // Their closures capture this and the driver keeps only references to the host and the log, so
    // both must outlive it and a copy of the driver would still act through the first one.
    addEngineCommands();
    addInputCommands();
    addExpectCommands();
}

void Driver::addCommand(const std::string& name, Parser parser) { commands_[name] = std::move(parser); }

void Driver::addDumpSection(const std::string& key, DumpSection section) {
    // A key already present gets the new function but keeps its place in the order; the linear
    // search is what keeps keys unique in the vector.
    for (auto& [k, fn] : sections_)
        if (k == key) {
            fn = std::move(section);
            return;
        }
    sections_.emplace_back(key, std::move(section));
}

// Returns the parser for a line and sets argsAt to the index of its first argument; an unknown
// command gives null and leaves argsAt alone. The line must hold at least one word, because
// words[0] is read unchecked.
const Driver::Parser* Driver::find(const ScriptLine& line, std::size_t& argsAt) const {
    if (line.words.size() >= 2) {
        // The two-word name is tried first, so "expect text Play" finds "expect text" with its
        // arguments from word 2. "wait 500" misses here as "wait 500" and is then found as "wait",
        // with arguments from word 1.
        auto two = commands_.find(line.words[0] + " " + line.words[1]);
        if (two != commands_.end()) {
            argsAt = 2;
            return &two->second;
        }
    }
    auto one = commands_.find(line.words[0]);
    if (one == commands_.end()) return nullptr;
    argsAt = 1;
    return &one->second;
}

int Driver::run(std::string_view script) { return run(script, fs::current_path(), {}); }

int Driver::run(std::string_view script, const fs::path& folder, const fs::path& self) {
    std::vector<ScriptLine> lines;
    // Stays parallel to lines: the checking loop adds exactly one action per line or returns, so
    // the index of a failed action also finds its line.
    std::vector<Action> actions;
    try {
        lines = expandIncludes(script, folder, self);
    } catch (const ScriptSyntaxError& e) {
        log_ << e.what() << '\n';
        return 2;
    }
    for (const ScriptLine& line : lines) {
        std::size_t at = 0;
        const Parser* parser = find(line, at);
        if (!parser) {
            log_ << line.where() << ": unknown command \"" << line.words[0] << "\"\n";
            return 2;
        }
        try {
            // The DriverArgs is a temporary that points at the line, so a parser has to copy out
            // whatever its action will use. Only ScriptSyntaxError is turned into a message here;
            // another exception type from a parser leaves run().
            actions.push_back((*parser)(DriverArgs{&line, at}));
        } catch (const ScriptSyntaxError& e) {
            log_ << line.where() << ": " << line.text << ": " << e.what() << '\n';
            return 2;
        }
    }
    for (std::size_t i = 0; i < actions.size(); ++i) {
        DriverResult r;
        try {
            r = actions[i]();
        } catch (const std::exception& e) {
            // An exception thrown by an action is an ordinary failure of its line, with the
            // exception's text as what was found, so it gives 1 and not 2.
            r = DriverResult::fail("the command to run", e.what());
        }
        if (!r.passed) {
            log_ << lines[i].where() << ": " << lines[i].text << "\n  expected: " << r.expected
                 << "\n  found: " << r.found << '\n';
            return 1;
        }
    }
    return 0;
}

int Driver::runFile(const std::filesystem::path& file) {
    // Binary mode hands the bytes on unchanged. A carriage return left at the end of a line does
    // no harm, as the script splitter counts it as a space.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log_ << "cannot read the script " << file.string() << '\n';
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return run(text.str(), file.parent_path(), file);
}

// ---- what the engine knows: time, files, native dialogs ---------------------------------------

static Json nativeAlerts(const Native& n) {
    Json list = Json::array();
    for (const Alert& a : n.alerts().open()) list.push_back({{"title", a.title}, {"message", a.message}, {"buttons", a.buttons}});
    return list;
}

static Json nativeWebViews(const Native& n) {
    Json list = Json::array();
    for (const WebView* v : n.web().views())
        list.push_back({{"x", v->x}, {"y", v->y}, {"width", v->width}, {"height", v->height},
                        {"visible", v->isVisible}, {"alpha", v->alpha}, {"url", v->page.url}});
    return list;
}

// Builds the snapshot afresh from the host on each call. "alerts", "webViews" and "webPopup"
// appear only when there is something to show, so a reader must treat a missing member as none.
Json Driver::dump() const {
    Json j = Json::object();
    j["frame"] = host_.engine().frame();  // two runs' dumps show the frame a moment came on
    j["display"] = dumpTree(host_.engine().registry().root());
    const FrameLoad load = FrameLoad::of(host_.engine());
    j["load"] = {{"objects", load.objects}, {"tweens", load.tweens}, {"timers", load.timers}};
    // Added sections are called here, after the engine's own members and before the native ones. A
    // section keyed "display" or "load" would therefore overwrite that member, while an "alerts"
    // section would be overwritten whenever an alert is open.
    for (const auto& [key, fn] : sections_) j[key] = fn();
    const Native& n = host_.native();
    if (!n.alerts().open().empty()) j["alerts"] = nativeAlerts(n);
    if (!n.web().views().empty()) j["webViews"] = nativeWebViews(n);
    if (const WebPopup* p = n.web().webPopup())
        j["webPopup"] = {{"x", p->x}, {"y", p->y}, {"width", p->width}, {"height", p->height}, {"url", p->page.url}};
    return j;
}

static DriverResult writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closing flushes the buffer, so the test below also catches a write that fails only at that
    // point, such as on a full disk. A file that could not be opened ends up in the same test,
    // since the stream stays failed.
    out.close();
    if (!out) return DriverResult::fail("the file " + file.string() + " written", "it cannot be written");
    return DriverResult::ok();
}

void Driver::addEngineCommands() {
    addCommand("wait", [this](const DriverArgs& a) -> Action {
        a.expectCount(1, 1);
        double ms = a.nonNegative(0);
        // The duration is captured by value: the arguments are gone by the time this runs. The
        // other commands follow the same pattern.
        return [this, ms] { host_.advance(ms); return DriverResult::ok(); };
    });
    addCommand("background", [this](const DriverArgs& a) -> Action {
        a.expectCount(1, 1);
        double ms = a.nonNegative(0);
        return [this, ms] { host_.background(ms); return DriverResult::ok(); };
    });
    addCommand("screenshot", [this](const DriverArgs& a) -> Action {
        a.expectCount(1, 1);
        std::filesystem::path file = a.word(0);
        return [this, file] {
            std::string err;
            if (host_.screenshot(file, &err)) return DriverResult::ok();
            return DriverResult::fail("a screenshot in " + file.string(), err);
        };
    });
    addCommand("dump", [this](const DriverArgs& a) -> Action {
        a.expectCount(1, 1);
        std::filesystem::path file = a.word(0);
        // dump() is called inside the action, so the file shows the state when this line is
        // reached, not when the script was checked.
        return [this, file] { return writeFile(file, json::encodeIndented(dump()) + "\n"); };
    });
    addCommand("alert", [this](const DriverArgs& a) -> Action {
        a.expectCount(1, 1);
        int n = a.positiveInteger(0);
        // Whether an alert is open, and how many buttons it has, can only be known when the line
        // runs, so both are failures and not syntax errors. Buttons count from 1: on an alert with
        // two, "alert 2" presses the last and "alert 3" fails.
        return [this, n] {
            const Alert* top = host_.native().alerts().top();
            if (!top) return DriverResult::fail("an open alert", "none");
            if (static_cast<std::size_t>(n) > top->buttons.size())
                return DriverResult::fail("a button " + std::to_string(n), std::to_string(top->buttons.size()) +
                                                                           " buttons on \"" + top->message + "\"");
            host_.native().alerts().press(n);
            return DriverResult::ok();
        };
    });
}

// ---- touches and keys ------------------------------------------------------------------------

static std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

void Driver::addInputCommands() {
    // Shared by every tap command. The panels are asked first, and when one takes the press the
    // engine gets no touch and no frame is run here. Otherwise both phases are queued under touch
    // id 0 before a single frame, so the whole tap falls within that frame.
    auto tapAt = [this](double x, double y) {
        if (host_.panels().press({x, y})) return;
        host_.engine().input().pushTouch(TouchPhase::Began, 0, x, y);
        host_.engine().input().pushTouch(TouchPhase::Ended, 0, x, y);
        host_.frame();
    };
    addCommand("tap", [tapAt](const DriverArgs& a) -> Action {
        a.expectCount(2, 2);
        double x = a.number(0), y = a.number(1);
        return [tapAt, x, y] { tapAt(x, y); return DriverResult::ok(); };
    });
    // required: a missing picture fails the line; otherwise (tap-image-if) the line does nothing.
    auto tapImage = [this, tapAt](bool required) {
        return [this, tapAt, required](const DriverArgs& a) -> Action {
            std::string path = a.text();
            return [this, tapAt, path, required] {
                // The display tree is searched when the line runs, so a picture that an earlier
                // command brought up can be found.
                auto all = visibleObjects(host_.engine().registry().root());
                const VisibleObject* hit = topmostPicture(all, path);
                if (!hit && required) return DriverResult::fail("a visible picture ending with " + inQuotes(path), "none");
                if (!hit) return DriverResult::ok();
                Point c = hit->centre();
                tapAt(c.x, c.y);
                return DriverResult::ok();
            };
        };
    };
    addCommand("tap-image", tapImage(true));
    addCommand("tap-image-if", tapImage(false));
    addCommand("tap-text", [this, tapAt](const DriverArgs& a) -> Action {
        std::string part = a.text();
        return [this, tapAt, part] {
            auto all = visibleObjects(host_.engine().registry().root());
            const VisibleObject* hit = topmostText(all, part);
            if (!hit) return DriverResult::fail("a visible text containing " + inQuotes(part), "none");
            Point c = hit->centre();
            tapAt(c.x, c.y);
            return DriverResult::ok();
        };
    });
    addCommand("drag", [this](const DriverArgs& a) -> Action {
        a.expectCount(4, 5);
        double x1 = a.number(0), y1 = a.number(1), x2 = a.number(2), y2 = a.number(3);
        // The duration is optional and defaults to 300 milliseconds.
        double ms = a.count() == 5 ? a.nonNegative(4) : 300;
        return [this, x1, y1, x2, y2, ms] {
            Input& in = host_.engine().input();
            in.pushTouch(TouchPhase::Began, 0, x1, y1);
            // A frame of its own for the start of the touch, before any movement is queued.
            host_.frame();
            // One move per frame over the duration, rounded to the nearest frame. The minimum of
            // one keeps a drag of 0 ms valid: it still moves once, and the division below never
            // divides by zero.
            int steps = std::max(1, static_cast<int>(std::lround(ms * kFramesPerSecond / 1000)));
            for (int i = 1; i <= steps; ++i) {
                // Counting from 1 leaves out the start point, already sent, and makes t reach 1 on
                // the last step. Going from x 0 to 100 in 4 steps sends 25, 50, 75 and 100, and
                // the touch then ends where the last move left it.
                double t = static_cast<double>(i) / steps;
                in.pushTouch(TouchPhase::Moved, 0, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
                host_.frame();
            }
            in.pushTouch(TouchPhase::Ended, 0, x2, y2);
            host_.frame();
            return DriverResult::ok();
        };
    });
    addCommand("key", [this](const DriverArgs& a) -> Action {
        a.expectCount(1, 1);
        // Checked while parsing, so a wrong key name stops the script before any command has run.
        if (a.word(0) != "back") throw ScriptSyntaxError("knows only the key \"back\", not \"" + a.word(0) + "\"");
        return [this] {
            host_.engine().input().pushKey("back", "down");
            // The frame between the two pushes keeps the press and the release in separate frames,
            // unlike a tap.
            host_.frame();
            host_.engine().input().pushKey("back", "up");
            host_.frame();
            return DriverResult::ok();
        };
    });
}

// ---- expectations ----------------------------------------------------------------------------

// Up to a dozen of the visible pictures or texts, for a failure message.
template <class Pick>
static std::string listed(const std::vector<VisibleObject>& all, Pick pick) {
    std::string out;
    int n = 0;
    // Walks the list from its end. Objects for which pick gives an empty string are skipped and do
    // not count towards the limit.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        std::string s = pick(*it->object);
        if (s.empty()) continue;
        // n counts the entries already listed, so the thirteenth is the one that becomes ", ...";
        // exactly twelve are listed with nothing after them.
        if (n++ == 12) {
            out += ", ...";
            break;
        }
        out += std::string(out.empty() ? "" : ", ") + inQuotes(s);
    }
    return out.empty() ? "none" : out;
}

// Equal as JSON: objects regardless of member order, numbers regardless of 10 or 10.0.
static bool sameJson(const Json& a, const Json& b) {
    if (a.is_object() && b.is_object()) {
        // With equal sizes it is enough to find every key of a in b: b has no room left for a key
        // of its own.
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !sameJson(it.value(), b.at(it.key()))) return false;
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        // Unlike object members, array elements must match in order: [1, 2] and [2, 1] differ.
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameJson(a[i], b[i])) return false;
        return true;
    }
    // Reached by plain values and by pairs of different kinds, such as an object against an array,
    // which compare unequal.
    return a == b;
}

void Driver::addExpectCommands() {
    addCommand("expect image", [this](const DriverArgs& a) -> Action {
        std::string path = a.text();
        return [this, path] {
            auto all = visibleObjects(host_.engine().registry().root());
            // The same match as in tap-image, so a path that holds here can be tapped by that
            // command while the display stays as it is.
            if (topmostPicture(all, path)) return DriverResult::ok();
            return DriverResult::fail("a visible picture ending with " + inQuotes(path),
                                      listed(all, [](const DisplayObject& o) { return picturePath(o); }));
        };
    });
    addCommand("expect text", [this](const DriverArgs& a) -> Action {
        std::string part = a.text();
        return [this, part] {
            auto all = visibleObjects(host_.engine().registry().root());
            if (topmostText(all, part)) return DriverResult::ok();
            return DriverResult::fail("a visible text containing " + inQuotes(part),
                                      listed(all, [](const DisplayObject& o) {
                                          // The kind is tested before the cast, which is valid
                                          // only for a Text; other objects give an empty string
                                          // and so drop out of the list.
                                          return o.kind() == DisplayKind::Text ? static_cast<const Text&>(o).text()
                                                                               : std::string();
                                      }));
        };
    });
    addCommand("expect doc", [this](const DriverArgs& a) -> Action {
        // Only a minimum is checked, because a JSON value with spaces, such as {"a": 1}, is split
        // into several words.
        if (a.count() < 3) throw ScriptSyntaxError("takes a file, a JSON pointer and a JSON value");
        std::string file = a.word(0);
        Json::json_pointer pointer;
        try {
            pointer = Json::json_pointer(a.word(1));
        } catch (const std::exception&) {
            // run() catches only ScriptSyntaxError while checking, so the JSON library's exception
            // is translated here. "coins" is refused, as a pointer that is not empty must start
            // with a slash: "/coins".
            throw ScriptSyntaxError("\"" + a.word(1) + "\" is not a JSON pointer");
        }
        // Taken as written because the quotes belong to the value: for "hero" the split word is
        // hero, which is not JSON, while the raw text keeps its quotes and decodes to a string.
        std::string literal = a.raw(2);
        auto want = json::tryDecode(literal);
        if (!want) throw ScriptSyntaxError("\"" + literal + "\" is not JSON");
        return [this, file, pointer, want = *want] {
            std::string expected = json::encode(want) + " at " + pointer.to_string() + " of " + file;
            // The document is read again each time such a line runs, so it sees what has been
            // saved up to that point. A missing file, broken JSON and an absent member each fail
            // with their own message.
            auto bytes = host_.platform().files().read(BaseDir::Documents, file);
            if (!bytes) return DriverResult::fail(expected, bytes.message);
            std::string err;
            auto doc = json::tryDecode(bytes.value, &err);
            if (!doc) return DriverResult::fail(expected, "a file that is not JSON: " + err);
            // Tested before at(), which throws for a missing member; the failure would then show
            // the library's message and lose the expected value.
            if (!doc->contains(pointer)) return DriverResult::fail(expected, "nothing there");
            const Json& found = doc->at(pointer);
            if (sameJson(found, want)) return DriverResult::ok();
            return DriverResult::fail(expected, json::encode(found));
        };
    });
    addCommand("expect alert", [this](const DriverArgs& a) -> Action {
        std::string part = a.text();
        return [this, part] {
            std::string seen;
            // Looks through every open alert, not just the top one that the alert command presses.
            // Those that do not match are collected for the failure message.
            for (const Alert& al : host_.native().alerts().open()) {
                if (al.title.find(part) != std::string::npos || al.message.find(part) != std::string::npos)
                    return DriverResult::ok();
                seen += std::string(seen.empty() ? "" : ", ") + inQuotes(al.title) + " / " + inQuotes(al.message);
            }
            return DriverResult::fail("an open alert containing " + inQuotes(part), seen.empty() ? "no alert" : seen);
        };
    });
}

} // namespace eng
