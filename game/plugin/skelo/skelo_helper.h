// The game's one gateway to the skeleton runtime (`SkeloHelper`): loads an animation from a
// data folder (atlas, skeleton JSON, page pictures) and gives back an animation object that
// scenes start, stop, switch, pose and listen to by event name. The object drives the runtime
// itself, one frame at a time, and only while it is started; a loaded animation is posed and
// hidden until its first frame after a start, or until show().
// SkeloHelper keeps no list of its objects: scenes keep theirs and stop them when they hide.
// Not here: the runtime (engine/skeleton), skin making beyond the two helpers below.
#pragma once
#include "engine/core/base_dir.h"
#include "engine/core/callback_list.h"
#include "engine/core/engine.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_view.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace game {

// A skin by name or a skin object.
using SkeloSkin = std::variant<std::monostate, std::string, std::shared_ptr<const eng::skel::Skin>>;

// Options of SkeloHelper::load; dataDir, atlasFile and jsonFile are required.
struct SkeloOptions {
    std::optional<std::string> dataDir{}, atlasFile{}, jsonFile{};
    std::optional<double> x{}, y{};  // default: the content centre
    double scale = 1;
    std::string animation = "animation";
    SkeloSkin skin{};
    bool isLoop = false;
    eng::BaseDir baseDir = eng::BaseDir::Resource;
};

// What addEventListener takes: "onStart" and "onComplete" hear the track entry, skeleton
// events the entry and the event.
using SkeloListener = std::function<void(eng::skel::TrackEntry&, const eng::skel::Event*)>;

// The animation object.
class SkeloAnimation : public std::enable_shared_from_this<SkeloAnimation> {
public:
    SkeloAnimation(eng::Engine& engine, std::unique_ptr<eng::skel::Skeleton> skeleton,
                   std::unique_ptr<eng::skel::SkeletonView> view, std::unique_ptr<eng::skel::AnimationState> state);
    ~SkeloAnimation();
    SkeloAnimation(const SkeloAnimation&) = delete;
    SkeloAnimation& operator=(const SkeloAnimation&) = delete;

    // `skeleton.group`: what callers insert into their layers, move, scale and hide. Named
    // after the skeleton's JSON file.
    eng::Ref<eng::Group> group() const { return view_->group(); }
    eng::skel::Skeleton& skeleton() { return *skeleton_; }
    eng::skel::AnimationState& state() { return *state_; }
    bool isAnimationStarted() const { return frameListener_ != 0; }
    std::optional<double> lastTime() const { return lastTime_; }

    // Poses at the current time and shows, without advancing.
    void show();
    void startAnimation();
    void stopAnimation();
    // Stop, clear every track, name on track 0, start: begins at once, without a cross-fade.
    void changeAnimation(const std::string& name, bool loop);
    void setMixedSkin(const std::vector<std::string>& skinNames);
    void overwriteSkinBySkinName(const std::string& skinName);
    eng::Ref<eng::Group> getGroup() const { return group(); }
    // One listener per name; a second call replaces the first. After state().clearListeners()
    // none of the earlier ones is heard again.
    void addEventListener(const std::string& eventName, SkeloListener listener);

    // The per-frame update (`onEnterFrame`).
    void onEnterFrame(const eng::FrameEvent& e);

private:
    void pose();

    eng::Engine& engine_;
    std::unique_ptr<eng::skel::Skeleton> skeleton_;
    std::unique_ptr<eng::skel::SkeletonView> view_;
    std::unique_ptr<eng::skel::AnimationState> state_;
    eng::skel::DrawList drawList_;
    std::shared_ptr<std::map<std::string, SkeloListener>> listeners_;  // the named event listeners
    std::optional<double> lastTime_;
    eng::CallbackList<eng::FrameListener>::Id frameListener_ = 0;
};

using SkeloAnimationPtr = std::shared_ptr<SkeloAnimation>;

namespace SkeloHelper {

inline constexpr float kDefaultMix = 0.2f;  // s

// Asserts "<key>は必須です" for each of dataDir, atlasFile, jsonFile that is missing.
SkeloAnimationPtr load(const SkeloOptions& options);
// x and y default to the content centre.
SkeloAnimationPtr loadSkeleton(std::string dataDir, const std::string& atlasFile, const std::string& jsonFile,
                               std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt,
                               double scale = 1, const std::string& animation = "animation", SkeloSkin skin = {},
                               bool isLoop = false, eng::BaseDir baseDir = eng::BaseDir::Resource);

} // namespace SkeloHelper
} // namespace game
