/*
 * Moves the app between scenes and at most one overlay. Public calls check their arguments, then
 * pass through perform, which runs one operation at a time and queues calls made meanwhile. An
 * operation loads its scene, finishes what is still running, sends the first events and puts the
 * rest on one of two timelines. The frame listener ticks both timelines, whose cues send the later
 * events. Calls and ticks share busy_, so a scene's handler never starts a change in the middle of
 * another.
 */
#include "engine/scene/scene_manager.h"

#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

namespace eng {

SceneManager::SceneManager(Engine& engine, Size content) : engine_(engine), content_(content) {
    Display& d = engine_.display();
    group_ = d.newGroup();
    group_->name = "scenes";
    modalCover_ = d.newRect(group_, content_.width / 2, content_.height / 2, content_.width, content_.height);
    modalCover_->name = "modal cover";
    modalCover_->isVisible = false;
    // The cover stays invisible; placeView switches its hit testing on for a modal overlay, and
    // these listeners then answer true to whatever reaches it.
    modalCover_->addTouchListener([](const TouchEvent&) { return true; });
    modalCover_->addTapListener([](const TapEvent&) { return true; });
    frameListener_ = engine_.addFrameListener([this](const FrameEvent&) { tick(); });
    // Scenes parked by doRemove are freed here, so their pointers stay valid while the removal is
    // still running.
    servicePoll_ = engine_.addServicePoll([this] { removed_.clear(); });
}

SceneManager::~SceneManager() {
    // Both callbacks hold this, so they must be gone before the members are.
    engine_.removeFrameListener(frameListener_);
    engine_.removeServicePoll(servicePoll_);
}

void SceneManager::registerScene(const std::string& name, Factory factory) {
    factories_[name] = std::move(factory);
}

const SceneParams& SceneManager::getVariable(const std::string& key) const {
    // A default-made JSON value is null; being static, it can be returned by reference.
    static const SceneParams none;
    auto it = variables_.find(key);
    return it == variables_.end() ? none : it->second;
}

Scene* SceneManager::getScene(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second.get();
}

// Enters the scene in the map only once it is complete, so a failing factory leaves no trace. The
// view starts hidden, and "create" waits for the first enter.
Scene* SceneManager::loadScene(const std::string& name) {
    if (Scene* s = getScene(name)) return s;
    auto f = factories_.find(name);
    if (f == factories_.end()) throw SceneError("scene \"" + name + "\" is not registered");
    std::unique_ptr<Scene> s;
    try {
        s = f->second();
    } catch (const std::exception& e) {
        throw SceneError("scene \"" + name + "\" cannot be loaded: " + e.what());
    } catch (...) {
        throw SceneError("scene \"" + name + "\" cannot be loaded: unknown error");
    }
    if (!s) throw SceneError("scene \"" + name + "\" cannot be loaded: its factory made nothing");
    s->name_ = name;
    s->manager_ = this;
    s->view_ = engine_.display().newGroup(group_);
    s->view_->name = name;
    s->view_->isVisible = false;
    Scene* raw = s.get();
    scenes_[name] = std::move(s);
    return raw;
}

// ---- calls and their queue ----

void SceneManager::requireLoadable(const std::string& name, const std::string& effect) const {
    if (!getScene(name) && !isRegistered(name)) throw SceneError("scene \"" + name + "\" is not registered");
    if (!effect.empty() && effect != "fade" && effect != "slideLeft")
        throw SceneError("unknown scene effect \"" + effect + "\"");
}

void SceneManager::gotoScene(const std::string& name, SceneOptions options) {
    // Checked before any queueing, so a wrong name or effect throws to the caller even when the
    // call itself has to wait.
    requireLoadable(name, options.effect);
    perform([this, name, opt = std::move(options)] { doGoto(name, opt); });
}

void SceneManager::showOverlay(const std::string& name, SceneOptions options) {
    requireLoadable(name, options.effect);
    perform([this, name, opt = std::move(options)] { doShowOverlay(name, opt); });
}

void SceneManager::hideOverlay(const std::string& effect, std::optional<double> time) {
    if (!effect.empty() && effect != "fade" && effect != "slideLeft")
        throw SceneError("unknown scene effect \"" + effect + "\"");
    perform([this, effect, time] { doHideOverlay(effect, time); });
}

bool SceneManager::removeScene(const std::string& name) {
    Scene* s = getScene(name);
    if (!s || s == current_ || s == overlay_) return false;
    perform([this, name] { doRemove(name); });
    return true;
}

// Runs op now, or queues it when another is running. busy_ stays set while draining, so calls made
// by queued operations join the end of the queue instead of nesting. If op throws, the calls
// queued during it still run before the error goes on to the caller.
void SceneManager::perform(Op op) {
    if (busy_) {
        queue_.push_back(std::move(op));
        return;
    }
    busy_ = true;
    try {
        op();
    } catch (...) {
        drain();
        busy_ = false;
        throw;
    }
    drain();
    busy_ = false;
}

// Queued calls have no caller to throw to any more: their errors go to the error route.
void SceneManager::drain() {
    while (!queue_.empty()) {
        // Taken out of the queue before it runs, because it may add calls and so move the vector's
        // storage.
        Op op = std::move(queue_.front());
        queue_.erase(queue_.begin());
        engine_.errors().run("scene manager", op);
    }
}

void SceneManager::tick() {
    if (!inTransition() || busy_) return;
    // Cues dispatch events, so calls made by their handlers must queue; they run below in the same
    // frame.
    busy_ = true;
    engine_.errors().run("scene manager", [&] {
        sceneTrack_.tick(engine_.now(), engine_.frame());
        overlayTrack_.tick(engine_.now(), engine_.frame());
    });
    drain();
    busy_ = false;
}

// ---- events and views ----

Micros SceneManager::effectTime(const std::string& effect, const std::optional<double>& time) const {
    // Without an effect a given time is ignored. Otherwise milliseconds become microseconds: a
    // fade with no time gives 500 ms, so 500000, and a time of -5 gives 0, a plain change.
    if (effect.empty()) return 0;
    double ms = time.value_or(effect == "slideLeft" ? kDefaultSlideTime : kDefaultFadeTime);
    return static_cast<Micros>(std::llround(std::max(0.0, ms) * 1000.0));
}

void SceneManager::dispatch(Scene* s, const char* event, const char* phase, Scene* parent) {
    // params_ changes only in enter, so "hide" and "destroy" carry the parameters of the latest
    // show.
    SceneEvent e{event, phase, s->params_, s, parent};
    s->dispatch(e, engine_.errors());
}

void SceneManager::hideView(Scene* s) {
    if (Group* v = s->view_.get()) {
        // Alpha and x are reset too, since a fade or slide leaves the view transparent or off to
        // the side.
        v->isVisible = false;
        v->alpha = 1;
        v->x = 0;
    }
}

void SceneManager::placeView(Scene* s, bool overlay, bool modal) {
    Group* v = s->view_.get();
    if (!v) return;
    // The cover goes to the front before the view does, which leaves it directly beneath the
    // overlay and above the other scenes.
    if (overlay && modal) modalCover_->toFront();
    modalCover_->isHitTestable = overlay && modal;
    v->toFront();
    v->isVisible = true;
    v->alpha = 1;
    v->x = 0;
}

// Create on the first visit, then show "will".
void SceneManager::enter(Scene* s, const SceneParams& params, Scene* parent) {
    s->params_ = params.is_object() ? params : SceneParams::object();
    if (!s->created_) {
        // Set before the dispatch, so a create that fails is not run again on the next visit.
        s->created_ = true;
        dispatch(s, "create", "", parent);
    }
    dispatch(s, "show", "will", parent);
}

// ---- the calls' work ----

void SceneManager::doGoto(const std::string& name, const SceneOptions& opt) {
    // Loading comes first because it can throw, and then the running change and the overlay must
    // be left as they were.
    Scene* to = loadScene(name);
    overlayTrack_.finish();
    sceneTrack_.finish();
    if (overlay_) doHideOverlay("", std::nullopt);
    // Read only after the finishes above: during the first half of a fade current_ still names the
    // scene being left.
    Scene* from = current_;
    Micros t = effectTime(opt.effect, opt.time);
    // A time of 0 drops the effect. A slide with no scene to leave becomes a fade of the same
    // length, and a slide from a scene to itself becomes a plain change.
    std::string effect = t > 0 ? opt.effect : "";
    if (effect == "slideLeft" && (!from || from == to)) effect = from ? "" : "fade";  // nothing to slide

    sceneTrack_.start(engine_.now(), engine_.frame());
    if (from) dispatch(from, "hide", "will");
    // The change is cut into three steps that each effect places in time: a plain change runs out
    // and in now, a fade runs both at half time, and a slide runs in now and out at the end.
    auto out = [this, from] {
        if (!from) return;
        hideView(from);
        dispatch(from, "hide", "did");
    };
    // The parameters are copied, because a fade runs this step after the call and its options are
    // gone.
    auto in = [this, from, to, params = opt.params] {
        previous_ = from ? from->name() : std::string();
        current_ = to;
        placeView(to, false, false);
        enter(to, params, nullptr);
    };
    auto did = [this, to] { dispatch(to, "show", "did"); };
    Group* fromView = from ? from->view_.get() : nullptr;
    Ref<Group> fromRef = from ? from->view_ : Ref<Group>();
    Ref<Group> toRef = to->view_;

    if (effect.empty()) {
        out();
        in();
        sceneTrack_.cue(0, did);
    } else if (effect == "fade") {
        // With 500 ms the old view is at alpha 0.5 after 125 ms, the scenes swap at 250 ms, and
        // the new view is at 0.5 after 375 ms. The fade-out is added before the cue that ends with
        // it, so its last step cannot undo the alpha that hideView resets.
        Micros half = t / 2;
        if (fromView) sceneTrack_.animate(0, half, [fromRef](double p) { if (fromRef) fromRef->alpha = 1 - p; });
        sceneTrack_.cue(half, [out, in, toRef] {
            out();
            in();
            // Must follow in, where placeView sets alpha to 1.
            if (toRef) toRef->alpha = 0;
        });
        sceneTrack_.animate(half, t, [toRef](double p) { if (toRef) toRef->alpha = p; });
        sceneTrack_.cue(t, did);
    } else {  // slideLeft: both views move together
        in();
        double w = content_.width;
        // No animation runs in the starting frame, so without this the new view would show at x 0
        // for a frame. With a width of 640, half way puts the old view at -320 and the new one at
        // 320.
        if (toRef) toRef->x = w;
        sceneTrack_.animate(0, t, [fromRef, toRef, w](double p) {
            if (fromRef) fromRef->x = -w * p;
            if (toRef) toRef->x = w * (1 - p);
        });
        sceneTrack_.cue(t, [out, did] {
            out();
            did();
        });
    }
}

void SceneManager::doShowOverlay(const std::string& name, const SceneOptions& opt) {
    Scene* s = loadScene(name);
    if (s == current_) throw SceneError("scene \"" + name + "\" is the current scene and cannot be its overlay");
    overlayTrack_.finish();
    if (overlay_) doHideOverlay("", std::nullopt);
    Micros t = effectTime(opt.effect, opt.time);
    overlay_ = s;
    s->asOverlay_ = true;
    // Placed before the effect's start values are set, since placeView resets alpha and x.
    placeView(s, true, opt.isModal);
    overlayTrack_.start(engine_.now(), engine_.frame());
    Ref<Group> view = s->view_;
    if (t > 0 && opt.effect == "fade") {
        view->alpha = 0;
        overlayTrack_.animate(0, t, [view](double p) { if (view) view->alpha = p; });
    } else if (t > 0) {
        double w = content_.width;
        view->x = w;
        overlayTrack_.animate(0, t, [view, w](double p) { if (view) view->x = w * (1 - p); });
    }
    // Kept for the cue, so "did" names the same parent as "will" even if a running scene change
    // replaces current_ in between.
    Scene* parent = current_;
    enter(s, opt.params, parent);
    overlayTrack_.cue(t, [this, s, parent] { dispatch(s, "show", "did", parent); });
}

void SceneManager::doHideOverlay(const std::string& effect, const std::optional<double>& time) {
    // Finishing first sends the "did" of a running show before this hide's "will". A running hide
    // is completed instead, which clears overlay_ and leaves nothing to do.
    overlayTrack_.finish();
    Scene* s = overlay_;
    if (!s) return;
    Scene* parent = current_;
    Micros t = effectTime(effect, time);
    dispatch(s, "hide", "will", parent);
    if (t == 0) {
        finishOverlayHide(s, parent);
        return;
    }
    overlayTrack_.start(engine_.now(), engine_.frame());
    Ref<Group> view = s->view_;
    double w = content_.width;
    bool fade = effect == "fade";
    overlayTrack_.animate(0, t, [view, w, fade](double p) {
        if (!view) return;
        if (fade) view->alpha = 1 - p;
        else view->x = -w * p;
    });
    overlayTrack_.cue(t, [this, s, parent] { finishOverlayHide(s, parent); });
}

void SceneManager::finishOverlayHide(Scene* s, Scene* parent) {
    hideView(s);
    modalCover_->isHitTestable = false;
    // Cleared before the "did", so its handlers already see no overlay, while isOverlay stays true
    // for them until the dispatch is over.
    if (overlay_ == s) overlay_ = nullptr;
    dispatch(s, "hide", "did", parent);
    s->asOverlay_ = false;
}

void SceneManager::doRemove(const std::string& name) {
    // Cues hold plain scene pointers, so both timelines are emptied before a scene goes.
    overlayTrack_.finish();
    sceneTrack_.finish();
    auto it = scenes_.find(name);
    // Checked again, because a queued removal runs after other calls that may have shown or
    // removed the scene.
    if (it == scenes_.end() || it->second.get() == current_ || it->second.get() == overlay_) return;
    Scene* s = it->second.get();
    // A scene that was loaded but never shown had no "create" and gets no "destroy".
    if (s->created_) dispatch(s, "destroy", "");
    if (Group* v = s->view_.get()) v->removeSelf();
    removed_.push_back(std::move(it->second));
    scenes_.erase(it);
}

} // namespace eng
