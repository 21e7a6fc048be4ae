/*
 * Loads skeleton animations and plays them on the engine's frame events. Loading reads the atlas
 * before the skeleton data that refers to it, then joins skeleton, view and animation state into
 * one shared object, posed but hidden. While started, each frame advances the state by the time
 * since the previous frame, applies it to the skeleton and hands a fresh draw list to the view.
 * Stopping forgets the last frame's time, so a pause is never played back as one large step.
 */
#include "game/plugin/skelo/skelo_helper.h"

#include "engine/core/error_route.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_json.h"
#include "game/app.h"

namespace game {

using namespace eng::skel;

SkeloAnimation::SkeloAnimation(eng::Engine& engine, std::unique_ptr<Skeleton> skeleton,
                               std::unique_ptr<SkeletonView> view, std::unique_ptr<AnimationState> state)
    : engine_(engine), skeleton_(std::move(skeleton)), view_(std::move(view)), state_(std::move(state)) {}

SkeloAnimation::~SkeloAnimation() {
    if (frameListener_) engine_.removeFrameListener(frameListener_);
}

// Each step uses the result of the one before: the state sets the bones' pose, the world
// transforms follow from it, the draw list is built from those, and the view shows the list.
void SkeloAnimation::pose() {
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
    skeleton_->buildDrawList(drawList_);
    view_->show(drawList_);
}

void SkeloAnimation::show() {
    pose();
    if (eng::Group* g = group().get()) g->isVisible = true;
}

void SkeloAnimation::onEnterFrame(const eng::FrameEvent& e) {
    // Frame times are divided by 1e6 to give seconds: frames at 5,000,000 and 5,016,000 advance
    // the state by 0.016.
    const double now = static_cast<double>(e.time) / 1e6;
    if (!lastTime_) lastTime_ = now;  // the first frame after a start advances by nothing
    const double delta = now - *lastTime_;
    lastTime_ = now;
    if (eng::Group* g = group().get()) g->isVisible = true;
    state_->update(static_cast<float>(delta));
    pose();
}

void SkeloAnimation::startAnimation() {
    if (frameListener_) return;
    // A weak pointer keeps the engine's callback from holding the animation alive. It works only
    // when a shared_ptr owns the object; otherwise lock() fails and frames do nothing.
    std::weak_ptr<SkeloAnimation> self = weak_from_this();
    frameListener_ = engine_.addFrameListener([self](const eng::FrameEvent& e) {
        if (auto s = self.lock()) s->onEnterFrame(e);
    });
}

void SkeloAnimation::stopAnimation() {
    if (!frameListener_) return;
    engine_.removeFrameListener(frameListener_);
    frameListener_ = 0;
    // Without this reset, the first frame after a restart would advance by the whole time spent
    // stopped.
    lastTime_.reset();
}

void SkeloAnimation::changeAnimation(const std::string& name, bool loop) {
    // Stopping first matters even when the animation is running: it clears the last time, so the
    // new animation's first frame advances by nothing.
    stopAnimation();
    state_->clearTracks();
    state_->setAnimation(0, name, loop);
    startAnimation();
}

void SkeloAnimation::setMixedSkin(const std::vector<std::string>& skinNames) {
    auto mixed = std::make_shared<Skin>("mixed");
    for (const std::string& name : skinNames) {
        // Unknown names are skipped without an error; if none is found, the skeleton gets an empty
        // skin.
        if (auto skin = skeleton_->data().findSkin(name)) mixed->addSkin(*skin);
    }
    skeleton_->setSkin(std::shared_ptr<const Skin>(mixed));
}

void SkeloAnimation::overwriteSkinBySkinName(const std::string& skinName) {
    // A new skin is built instead of adding to the current one, which is const and may be shared
    // with other holders. The current skin goes in first, then the named one; an unknown name
    // leaves just the current content.
    auto mixed = std::make_shared<Skin>("mixed");
    if (skeleton_->skin()) mixed->addSkin(*skeleton_->skin());
    if (auto skin = skeleton_->data().findSkin(skinName)) mixed->addSkin(*skin);
    skeleton_->setSkin(std::shared_ptr<const Skin>(mixed));
}

void SkeloAnimation::addEventListener(const std::string& eventName, SkeloListener listener) {
    if (eventName == "onStart" || eventName == "onComplete") {
        // These two events carry no skeleton event, so the listener gets nullptr as its second
        // argument and must not dereference it.
        auto call = [listener](TrackEntry& entry) {
            if (listener) listener(entry, nullptr);
        };
        (eventName == "onStart" ? state_->onStart : state_->onComplete) = call;
        return;
    }
    // The names live in the state's event callback: once the state's listeners are cleared,
    // a later listener starts a fresh set and no earlier one comes back.
    if (!state_->onEvent || !listeners_) listeners_ = std::make_shared<std::map<std::string, SkeloListener>>();
    (*listeners_)[eventName] = std::move(listener);
    // Skeleton events go to the listener of their name; one without a listener is dropped.
    std::weak_ptr<std::map<std::string, SkeloListener>> names = listeners_;
    state_->onEvent = [names](TrackEntry& entry, const Event& event) {
        auto byName = names.lock();
        if (!byName || !event.data) return;
        const auto it = byName->find(event.data->name);
        if (it == byName->end() || !it->second) return;
        const SkeloListener listener = it->second;  // it may replace itself
        listener(entry, &event);
    };
}

namespace SkeloHelper {

namespace {

std::string readText(eng::BaseDir base, const std::string& path) {
    eng::Result<std::string> text = app().files().read(base, path);
    // A file that cannot be read ends the load here, before any skeleton or view is made.
    if (!text) throw eng::ScriptError("skeleton: cannot read " + path + ": " + text.message);
    return text.value;
}

} // namespace

SkeloAnimationPtr load(const SkeloOptions& o) {
    const std::pair<const char*, const std::optional<std::string>*> required[] = {
        {"dataDir", &o.dataDir}, {"atlasFile", &o.atlasFile}, {"jsonFile", &o.jsonFile}};
    // The fields are checked in this order and the first missing one is reported. Only presence
    // counts: an empty text passes.
    for (const auto& [key, value] : required) {
        if (!*value) throw eng::ScriptError(std::string(key) + "は必須です");
    }
    return loadSkeleton(*o.dataDir, *o.atlasFile, *o.jsonFile, o.x, o.y, o.scale, o.animation, o.skin, o.isLoop,
                        o.baseDir);
}

SkeloAnimationPtr loadSkeleton(std::string dataDir, const std::string& atlasFile, const std::string& jsonFile,
                               std::optional<double> x, std::optional<double> y, double scale,
                               const std::string& animation, SkeloSkin skin, bool isLoop, eng::BaseDir baseDir) {
    // "hero" and "hero/" both become "hero/", so file names can simply be appended.
    if (dataDir.empty() || dataDir.back() != '/') dataDir += "/";
    eng::Display& display = app().engine().display();
    auto atlas = Atlas::parse(readText(baseDir, dataDir + atlasFile), [&](AtlasPage& page) {
        page.texturePath = dataDir + page.name;
        // Sizes given in the atlas are kept. Otherwise the picture is measured, and if that gives
        // no size the page stays as parsed.
        if (page.width > 0 && page.height > 0) return;
        if (auto size = display.pictureSize(page.texturePath, baseDir)) {
            page.width = static_cast<int>(size->width);
            page.height = static_cast<int>(size->height);
        }
    });
    auto data = readSkeletonJson(readText(baseDir, dataDir + jsonFile), atlas, static_cast<float>(scale));

    auto skeleton = std::make_unique<Skeleton>(data);
    skeleton->scaleY = -1;  // the data's y grows upwards, the screen's downwards
    // With no skin given, the variant holds monostate, neither branch runs, and the skeleton keeps
    // the skin it was made with.
    if (const auto* name = std::get_if<std::string>(&skin)) skeleton->setSkin(*name);
    if (const auto* object = std::get_if<std::shared_ptr<const Skin>>(&skin)) skeleton->setSkin(*object);
    // This follows the skin choice so that the setup pose is taken with that skin in place.
    skeleton->setToSetupPose();

    auto view = std::make_unique<SkeletonView>(display, eng::Ref<eng::Group>(), baseDir);
    // Only a missing coordinate falls back to the centre; an explicit 0 is kept.
    view->group()->x = x.value_or(app().settings.CENTER_X);
    view->group()->y = y.value_or(app().settings.CENTER_Y);
    view->group()->name = jsonFile;

    auto stateData = std::make_shared<AnimationStateData>(data);
    // This default is for switches made through state(); changeAnimation() clears the tracks
    // first, so there is nothing to fade from.
    stateData->defaultMix = kDefaultMix;
    auto state = std::make_unique<AnimationState>(stateData);
    state->setAnimation(0, animation, isLoop);

    // Shared ownership is required here, since startAnimation() relies on weak_from_this().
    auto object = std::make_shared<SkeloAnimation>(app().engine(), std::move(skeleton), std::move(view),
                                                   std::move(state));
    // show() also makes the group visible, so hiding it has to come afterwards.
    object->show();
    object->group()->isVisible = false;  // hidden until its first frame or show()
    return object;
}

} // namespace SkeloHelper
} // namespace game
