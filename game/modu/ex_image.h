// Image groups (`ExImage`): a display group of positioned pictures of which one is shown at a
// time by name, with frame animation (`play`) and a few ready-made motions (`surprise`,
// `find`, `simpleRun`, `_run`, `_walk`). `createGroups` builds a screen's artwork from an
// image-set list into one table from key to picture or image group.
// An ExImage is a cheap handle: copies share one group. Once the group is removed from the
// display, show and hide do nothing, so a frame timer that outlives its group is harmless.
// Not here: skeleton animations (they are inserted into groups like any object).
#pragma once
#include "engine/anim/easing.h"
#include "engine/anim/timers.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/io/json.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace game {

class ExImage;
class TimerTable;

// One entry of an image-set list given as a table.
struct ImageSet {
    std::vector<std::string> images;  // PNG paths and folders
    std::optional<std::string> name{};  // default: the first PNG's file name without ".png"
    bool hide = false;
    eng::Json params{};
};
// A PNG path (one positioned picture) or a set (one image group).
using ImageSetEntry = std::variant<std::string, ImageSet>;

// What createGroups gives for one key: a picture or an image group.
struct ExObject {
    eng::Ref<eng::Image> picture;
    std::shared_ptr<ExImage> group;  // null for a picture

    eng::Ref<eng::DisplayObject> object() const;
    eng::DisplayObject* operator->() const { return object().get(); }
    ExImage& image() const;  // the group; throws std::logic_error for a picture
};
using ExImageTable = std::map<std::string, ExObject>;

// Which names play and the walk take: all (monostate), those matching a pattern, or a list.
using ExNames = std::variant<std::monostate, std::string, std::vector<std::string>>;

struct SurpriseOptions {
    std::string tag{};  // empty: the current scene's name
    std::function<void()> onComplete = nullptr;
};

struct FindOptions {
    double height = 30;
    double time = 300;
    int repeatTimes = 2;
    std::string tag{};
    std::function<void()> onComplete = nullptr;
    std::optional<std::string> se{};  // default AudioDir + "se/1jump.mp3"
};

struct SimpleRunOptions {
    double height = 20;
    double runTime = 1000;
    double zyougeTime = 300;
    std::optional<double> lastPositionX{}, lastPositionY{};
    eng::Easing transitionGraph{};  // default linear
    double delay = 0;
    TimerTable* timers = nullptr;   // when given, the delay timer goes there too
};

struct RunOptions {
    double lastPositionX = 640;
    double time = 1000;
    std::optional<std::string> imageNames{};  // default "run_1" and "run_2"
    double firstDistance = 100;
    std::string tag{};
    std::function<void()> onComplete = nullptr;
};

struct WalkOptions {
    std::optional<double> x{};       // required
    ExNames imageNames = std::string("walk");
    double time = 1000;
    std::optional<double> fromX{};
    std::function<void()> onComplete = nullptr;
};

class ExImage {
public:
    static constexpr const char* kNameWarning = "は ExclusiveImage の関数名です。ファイル名を変更してください";

    ExImage() = default;

    // `new`: a group inside parent (the root when none) with one positioned picture per path,
    // only the first visible.
    static ExImage create(const std::vector<std::string>& paths, eng::Ref<eng::Group> parent = {});
    static ExImageTable createGroups(const std::vector<ImageSetEntry>& list, eng::Ref<eng::Group> group);

    eng::Ref<eng::Group> group() const { return s_ ? s_->group : eng::Ref<eng::Group>(); }
    eng::Group* operator->() const { return group().get(); }
    // The picture stored under name (the later of two with one name); empty for names that the
    // group's operations or params take.
    eng::Ref<eng::Image> operator[](const std::string& name) const;
    const std::vector<std::string>& imageNames() const;
    eng::Json& params();

    void resetPosition();
    // Every child visible exactly when its name is name; without a name, the unnamed children.
    void show(const std::optional<std::string>& name = std::nullopt);
    void hide();
    void resetObjectPosition(const std::string& name);
    void _run(RunOptions options = {});
    void _walk(WalkOptions options);
    void surprise(const std::string& name, SurpriseOptions options = {});
    void find(FindOptions options = {});
    void simpleRun(const std::string& name, SimpleRunOptions options = {});
    // Shows the first name now and the next one every time ms; times: none = as many steps as
    // names (back to the first), <= 0 endless, 1 = one step, n >= 2 = n - 1 steps. Names as a
    // pattern are sorted.
    eng::TimerHandle play(double time, std::optional<int> times = std::nullopt, ExNames names = {});
    // The times that make play end on the last of names (one pass: a step fewer than names).
    int onePass(const ExNames& names = {}) const { return static_cast<int>(resolve(names, true).size()); }

    // Names of imageNames that the pattern finds (`.` any byte, `^` `$` anchors, `%` escapes).
    static bool patternFinds(const std::string& pattern, const std::string& name);

private:
    struct State {
        eng::Ref<eng::Group> group;
        std::vector<std::string> imageNames;
        std::map<std::string, eng::Ref<eng::Image>> fields;
        eng::Json params;
    };
    std::vector<std::string> resolve(const ExNames& names, bool sortPattern) const;
    eng::Ref<eng::Image> field(const std::string& name) const;
    std::shared_ptr<State> s_;
};

} // namespace game
