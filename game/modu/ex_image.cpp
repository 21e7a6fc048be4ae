/*
 * Loads positioned pictures into groups, switches which of them are visible, and plays them as
 * frame cycles and tweened moves. create and createGroups file the pictures by name in a shared
 * State; show picks the visible ones, and the animations that take picture names call it before
 * they move a picture. Copies of an ExImage share that State, which lets timer and tween callbacks
 * go on working with the same group after the call that started them has returned.
 */
#include "game/modu/ex_image.h"

#include "engine/core/error_route.h"
#include "game/app.h"
#include "game/modu/debug_print.h"
#include "game/modu/positions.h"
#include "game/modu/sound.h"
#include "game/modu/timer_table.h"
#include "game/modu/wrapped_calls.h"
#include "game/views/animation.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace game {

namespace {

// Names that belong to the group itself. create prints a warning for a picture that takes one, but
// still loads and stores it.
const std::set<std::string>& groupFieldNames() {
    static const std::set<std::string> names = {
        "x", "y", "xScale", "yScale", "rotation", "alpha", "isVisible", "isHitTestable", "anchorX", "anchorY",
        "anchorChildren", "name", "width", "height", "contentWidth", "contentHeight", "contentBounds",
        "numChildren", "parent", "insert", "remove", "removeSelf", "toFront", "toBack", "addEventListener",
        "removeEventListener", "dispatchEvent", "setMask", "translate", "scale", "rotate", "localToContent",
        "contentToLocal", "setFillColor", "blendMode", "fill", "imageNames"};
    return names;
}

// Installed over the pictures' fields, so pictures of these names are only reachable by show.
const std::set<std::string>& operationNames() {
    static const std::set<std::string> names = {"resetPosition", "show", "hide", "resetObjectPosition", "_run",
                                                "_walk", "surprise", "find", "simpleRun", "play", "params"};
    return names;
}

// The length is tested first because the unsigned subtraction would wrap for a tail longer than s.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The file name without ".png".
std::string pictureName(const std::string& path) {
    std::string base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    return endsWith(base, ".png") ? base.substr(0, base.size() - 4) : base;
}

std::vector<std::string> expand(const std::vector<std::string>& images) {
    std::vector<std::string> paths;
    for (const std::string& entry : images) {
        // A picture path is kept as written and in its place, without a look at the list of
        // positioned files.
        if (endsWith(entry, ".png")) {
            paths.push_back(entry);
            continue;
        }
        // A folder: its listed pictures at any depth, in byte order so a run is repeatable.
        std::set<std::string> found;
        for (const std::string& p : getPositionedFileNames()) {
            // The slash belongs to the compared prefix, so folder "run" does not take in the
            // pictures of "run2".
            if (p.size() > entry.size() + 1 && p.compare(0, entry.size() + 1, entry + "/") == 0 && endsWith(p, ".png"))
                found.insert(p);
        }
        paths.insert(paths.end(), found.begin(), found.end());
    }
    return paths;
}

// Matches pattern at s[i...]; the subset of the scripting language's patterns artwork uses.
bool matchHere(const std::string& pat, std::size_t p, const std::string& s, std::size_t i) {
    while (p < pat.size()) {
        // A $ is an anchor only as the last character of the pattern; anywhere else it stands for
        // itself.
        if (pat[p] == '$' && p + 1 == pat.size()) return i == s.size();
        if (i >= s.size()) return false;
        // The character after % is taken literally, so "%." matches just a dot. A % in last place
        // has nothing to escape and matches itself.
        if (pat[p] == '%' && p + 1 < pat.size()) {
            if (s[i] != pat[p + 1]) return false;
            p += 2;
        } else {
            if (pat[p] != '.' && pat[p] != s[i]) return false;
            ++p;
        }
        ++i;
    }
    return true;
}

} // namespace

eng::Ref<eng::DisplayObject> ExObject::object() const {
    if (group) return group->group();
    return picture;
}

ExImage& ExObject::image() const {
    if (!group) throw std::logic_error("not an image group");
    return *group;
}

// Searches for the pattern anywhere in the name unless it starts with ^. For example "run_1$"
// finds "run_1" but not "run_10", where the match ends one character before the end.
bool ExImage::patternFinds(const std::string& pattern, const std::string& name) {
    if (!pattern.empty() && pattern[0] == '^') return matchHere(pattern, 1, name, 0);
    // The end position is tried as well, so that "$" alone matches and an empty pattern matches
    // even an empty name.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (matchHere(pattern, 0, name, i)) return true;
    }
    return false;
}

ExImage ExImage::create(const std::vector<std::string>& paths, eng::Ref<eng::Group> parent) {
    ExImage g;
    g.s_ = std::make_shared<State>();
    g.s_->group = app().engine().display().newGroup(parent);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        eng::Ref<eng::Image> pic = loadPositioned(paths[i], g.s_->group);
        const std::string name = pictureName(paths[i]);
        pic->name = name;
        // The loaded position is kept with the picture because the animations change x and y;
        // resetObjectPosition reads it back.
        pic->data().set("originX", pic->x);
        pic->data().set("originY", pic->y);
        pic->isVisible = i == 0;
        if (groupFieldNames().count(name) || g.s_->fields.count(name)) print({"WARNING:", name + kNameWarning});
        g.s_->imageNames.push_back(name);
        // A repeated name replaces the earlier picture in fields, but both stay in the group and
        // in imageNames. show by that name then reveals both, while field returns the later one.
        g.s_->fields[name] = pic;
    }
    return g;
}

// A plain path gives a single picture and a set gives a group. The key of a set is its name, or
// else the file name of its first image, so a set that begins with a folder must have a name.
ExImageTable ExImage::createGroups(const std::vector<ImageSetEntry>& list, eng::Ref<eng::Group> group) {
    ExImageTable table;
    for (const ImageSetEntry& entry : list) {
        if (const std::string* path = std::get_if<std::string>(&entry)) {
            if (!endsWith(*path, ".png")) throw eng::ScriptError(*path + "はpngファイルではありません");
            table[pictureName(*path)] = ExObject{loadPositioned(*path, group), nullptr};
            continue;
        }
        const ImageSet& set = std::get<ImageSet>(entry);
        std::string key;
        if (set.name) {
            key = *set.name;
        } else if (!set.images.empty() && endsWith(set.images.front(), ".png")) {
            key = pictureName(set.images.front());
        } else {
            throw eng::ScriptError("nameを指定してください: " + (set.images.empty() ? std::string() : set.images.front()));
        }
        auto g = std::make_shared<ExImage>(create(expand(set.images), group));
        // create leaves the first picture visible, so a set that starts hidden is hidden only
        // after it is built.
        if (set.hide) g->hide();
        g->s_->params = set.params;
        table[key] = ExObject{{}, std::move(g)};
    }
    return table;
}

eng::Ref<eng::Image> ExImage::field(const std::string& name) const {
    if (!s_) return {};
    const auto it = s_->fields.find(name);
    return it == s_->fields.end() ? eng::Ref<eng::Image>() : it->second;
}

// A picture called "play", for instance, gives an empty reference here, although field still finds
// it.
eng::Ref<eng::Image> ExImage::operator[](const std::string& name) const {
    return operationNames().count(name) ? eng::Ref<eng::Image>() : field(name);
}

const std::vector<std::string>& ExImage::imageNames() const {
    // Static, because the returned reference has to outlive the call when there is no State.
    static const std::vector<std::string> none;
    return s_ ? s_->imageNames : none;
}

eng::Json& ExImage::params() {
    if (!s_) throw std::logic_error("params of an empty image group");
    return s_->params;
}

void ExImage::resetPosition() {
    if (eng::Group* g = group().get()) g->x = 0, g->y = 0;
}

// With a name, the children of that name become visible and the others are hidden, so an unknown
// name blanks the group. Without one, only unnamed children are visible; pictures from create
// carry their file names and are hidden.
void ExImage::show(const std::optional<std::string>& name) {
    eng::Group* g = group().get();
    if (!g) return;
    for (eng::DisplayObject* child : g->children())
        child->isVisible = name ? !child->name.empty() && child->name == *name : child->name.empty();
}

void ExImage::hide() {
    eng::Group* g = group().get();
    if (!g) return;
    for (eng::DisplayObject* child : g->children()) child->isVisible = false;
}

void ExImage::resetObjectPosition(const std::string& name) {
    eng::Image* pic = field(name).get();
    if (!pic) return;
    // The current coordinates are the fallback, so a picture without a stored origin stays where
    // it is.
    pic->x = pic->data().valueOr("originX", pic->x);
    pic->y = pic->data().valueOr("originY", pic->y);
}

// A list is returned as given, with its order kept and its names unchecked. A string is a pattern
// tried on the group's names, and anything else means all names in load order. Only pattern
// results can be sorted, and they sort as text: "run_10" comes before "run_2".
std::vector<std::string> ExImage::resolve(const ExNames& names, bool sortPattern) const {
    if (const auto* list = std::get_if<std::vector<std::string>>(&names)) return *list;
    if (const auto* pattern = std::get_if<std::string>(&names)) {
        std::vector<std::string> found;
        for (const std::string& n : imageNames())
            if (patternFinds(*pattern, n)) found.push_back(n);
        if (sortPattern) std::sort(found.begin(), found.end());
        return found;
    }
    return imageNames();
}

eng::TimerHandle ExImage::play(double time, std::optional<int> times, ExNames names) {
    std::vector<std::string> list = resolve(names, true);
    const int n = static_cast<int>(list.size());
    // No times: a firing per name, so the cycle comes back to the first. A given n >= 2 counts
    // the frames shown, the first included.
    int firings = n;
    // With times = 3 the first frame shows at once and two firings follow. With times = 1 there is
    // still one firing, so a second frame appears. Zero or less is passed on as 0, which _walk
    // uses for a cycle that it cancels itself.
    if (times) firings = *times >= 2 ? *times - 1 : *times;
    // With no names every step shows the unnamed children, as show() without a name does.
    auto at = [list](int k) -> std::optional<std::string> {
        // This test also keeps the remainder below from dividing by zero.
        if (list.empty()) return std::nullopt;
        return list[static_cast<std::size_t>(k) % list.size()];
    };
    show(at(0));
    ExImage self = *this;
    return wrapped::after(
        time, [self, at](const eng::TimerEvent& e) mutable { self.show(at(e.count)); }, firings <= 0 ? 0 : firings);
}

// Four tweens make a crouch, a leap, a landing and a recovery. From y 100 the picture goes to 150,
// -50, 150 and back to 100, and the scales end at 1.
void ExImage::surprise(const std::string& name, SurpriseOptions options) {
    show(name);
    eng::Ref<eng::Image> pic = field(name);
    // For an unknown name show has already hidden the pictures, and onComplete is not called.
    if (!pic) return;
    const double y0 = pic->y;
    const std::string tag = options.tag;
    auto done = std::move(options.onComplete);
    wrapped::to(pic, {.y = y0 + 50, .xScale = 1.2, .yScale = 0.9, .time = 100, .transition = eng::easing::inSine,
                      .tag = tag});
    // The later steps are defined first because the step before captures them: third holds last,
    // and the leap holds third.
    auto last = [tag, done](eng::Ref<eng::DisplayObject> t) {
        if (!t) return;
        wrapped::to(t, {.y = t->y - 50, .xScale = 1, .yScale = 1, .time = 100, .transition = eng::easing::outSine,
                        .tag = tag, .onComplete = [done](eng::Ref<eng::DisplayObject>) {
                            if (done) done();
                        }});
    };
    auto third = [tag, last](eng::Ref<eng::DisplayObject> t) {
        if (!t) return;
        wrapped::to(t, {.y = t->y + 200, .xScale = 1.2, .yScale = 0.9, .time = 200, .transition = eng::easing::inSine,
                        .tag = tag, .onComplete = last});
    };
    // Created together with the crouch, but its delay of 100 equals the crouch's time, so the leap
    // begins as the crouch ends.
    wrapped::to(pic, {.y = y0 - 150, .xScale = 0.9, .yScale = 1.1, .time = 200, .delay = 100,
                      .transition = eng::easing::outSine, .tag = tag, .onComplete = third});
}

void ExImage::find(FindOptions options) {
    const std::string se = options.se.value_or(app().settings.AudioDir + "se/1jump.mp3");
    auto jump = [se](eng::Ref<eng::DisplayObject>) { playOnce(se); };
    auto done = std::move(options.onComplete);
    // continuousLoop goes to the target and back within one iteration, so the group hops and
    // returns. The target is absolute: height 50 means y = -50 wherever the group stood, unlike
    // simpleRun, which subtracts from the current y. The sound plays at the start and again at
    // each repeat.
    wrapped::to(group(), {.y = -options.height, .time = options.time, .transition = eng::easing::continuousLoop,
                          .iterations = options.repeatTimes, .tag = options.tag, .onStart = jump, .onRepeat = jump,
                          .onComplete = [done](eng::Ref<eng::DisplayObject>) {
                              if (done) done();
                          }});
}

// After the delay two tweens run side by side: the group bobs up and down while the picture inside
// it travels. As they move different objects, they do not compete for the same y.
void ExImage::simpleRun(const std::string& name, SimpleRunOptions options) {
    eng::Ref<eng::Image> pic = field(name);
    if (!pic) return;
    const std::string tag = wrapped::uniqueTag("simple_run");
    // Read at the call and not after the delay, so moving the picture during the wait does not
    // change the height at which the run ends.
    const double lastY = options.lastPositionY.value_or(pic->y);
    ExImage self = *this;
    TimerTable* timers = options.timers;
    const eng::TimerHandle wait = wrapped::after(options.delay, [self, pic, name, tag, lastY, options](const eng::TimerEvent&) mutable {
        // The picture or the group may have been removed during the wait, so both are tested
        // again.
        if (!pic || !self.group()) return;
        self.show(name);
        wrapped::to(self.group(), {.y = self.group()->y - options.height, .time = options.zyougeTime,
                                   .transition = eng::easing::continuousLoop, .iterations = 0, .tag = tag});
        eng::TweenParams run{.x = options.lastPositionX, .y = lastY, .time = options.runTime,
                             .transition = options.transitionGraph, .tag = tag};
        // The bobbing has no end of its own, so the end of the run cancels it. The tag is unique
        // to this call, which keeps other runs going.
        run.onComplete = [tag](eng::Ref<eng::DisplayObject>) { app().engine().tweens().cancelTag(tag); };
        wrapped::to(pic, std::move(run));
    });
    // The table gets only the waiting timer; the tweens that follow it are reached through the
    // tag. The unique key keeps several waits from replacing one another.
    if (timers) timers->store(TimerTable::uniqueKey("simple_run"), wait);
}

// The first picture draws back, then the second takes its place and dashes off. With the first at
// x 100, firstDistance 30 and lastPositionX 300, it backs to 70, and the second runs from 70 to
// 600, twice the given position. Both steps add 15 to y.
void ExImage::_run(RunOptions options) {
    std::vector<std::string> names =
        options.imageNames ? resolve(*options.imageNames, false) : std::vector<std::string>{"run_1", "run_2"};
    // Too few names, or a missing picture below, ends the call before anything is shown and
    // without onComplete.
    if (names.size() < 2) return;
    eng::Ref<eng::Image> first = field(names[0]);
    eng::Ref<eng::Image> second = field(names[1]);
    if (!first || !second) return;
    show(names[0]);
    // The step back goes against the direction of the dash: to the left for a target at or right
    // of the picture, otherwise to the right.
    const double away = options.lastPositionX >= first->x ? -options.firstDistance : options.firstDistance;
    ExImage self = *this;
    const std::string secondName = names[1];
    auto done = std::move(options.onComplete);
    auto dash = [self, second, secondName, options, done](eng::Ref<eng::DisplayObject> f) mutable {
        if (!f || !second) return;
        self.show(secondName);
        // Starting from where the first picture stopped makes the change of pictures look like one
        // movement.
        second->x = f->x;
        second->y = f->y;
        wrapped::to(second, {.x = 2 * options.lastPositionX, .y = second->y + 15, .time = options.time, .delay = 50,
                             .transition = eng::easing::inSine, .tag = options.tag,
                             .onComplete = [done](eng::Ref<eng::DisplayObject>) {
                                 if (done) done();
                             }});
    };
    wrapped::to(first, {.x = first->x + away, .y = first->y + 15, .time = options.time,
                        .transition = eng::easing::outSine, .tag = options.tag, .onComplete = dash});
}

} // namespace game

namespace game {

void ExImage::_walk(WalkOptions options) {
    // Checked before play starts the cycle, so the error leaves no timer running.
    if (!options.x) throw eng::ScriptError("xは必須です");
    const std::vector<std::string> names = resolve(options.imageNames, false);
    // The cycle changes the visible picture every 500 ms while all the named pictures walk, hidden
    // ones included, so the one shown next is already in step. It has no end of its own; the
    // walks' completion cancels it.
    const eng::TimerHandle cycle = play(500, 0, names);
    for (const std::string& name : names) {
        eng::Ref<eng::Image> pic = field(name);
        if (!pic) continue;
        // Without fromX a picture sets out from its own current x.
        if (options.fromX) pic->x = *options.fromX;
        app().animation.walk(pic, {.x = *options.x, .time = options.time, .onComplete = [done = options.onComplete, cycle] {
                                       if (done) done();
                                       app().engine().timers().cancel(cycle);
                                   }});
    }
}

} // namespace game
