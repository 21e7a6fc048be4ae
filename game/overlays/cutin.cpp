/*
 * Slides pictures in over a scene and slides them out again on a tap. Cutin::show loads the
 * overlay, hands it the callbacks and then opens it; show picks showList or showOne by the
 * parameter's type, and both leave their object in content_ and listen for taps on it. accepting_
 * decides whether a tap counts, and slideOut ends by asking the scene manager to hide the overlay,
 * whose hide then calls clear.
 */
#include "game/overlays/cutin.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/timer_additions.h"
#include "game/modu/transition.h"

#include <stdexcept>

namespace game {

namespace {

// Where a picture of a list starts its slide, relative to its place.
std::pair<double, double> startOffset(const std::string& from) {
    const auto& s = app().settings;
    if (from == "top") return {0, -s.H};
    if (from == "bottom") return {0, s.H};
    if (from == "left") return {-s.W, 0};
    // Any other side, a missing one included, means the right: the picture starts one screen width
    // past its place.
    return {s.W, 0};
}

void slide(eng::Ref<eng::DisplayObject> obj, double x, double y, double delay, std::function<void()> done = {}) {
    eng::TweenParams p;
    p.x = x;
    p.y = y;
    p.time = CutinOverlay::kSlideTime;
    p.delay = delay;
    if (done) p.onComplete = [done](eng::Ref<eng::DisplayObject>) { done(); };
    transition::to(obj, p);
}

} // namespace

void CutinOverlay::setCallbacks(std::function<void()> onShow, std::function<void()> onHide) {
    onShow_ = std::move(onShow);
    onHide_ = std::move(onHide);
}

void CutinOverlay::show(const eng::SceneEvent& e) {
    if (e.phase != "will") return;
    // Runs before the parameter is looked at, so an earlier show's pictures go even when the throw
    // below is reached.
    clear();
    const auto& cutin = e.params.is_object() && e.params.contains("cutin") ? e.params["cutin"] : eng::SceneParams();
    if (cutin.is_array()) return showList(cutin);
    if (cutin.is_string()) return showOne(cutin.get<std::string>());
    throw std::invalid_argument("overlays.cutin: the cutin parameter is neither a picture path nor a list");
}

void CutinOverlay::showList(const eng::SceneParams& list) {
    auto group = app().engine().display().newGroup(view());
    group->name = "cutin";
    content_ = group;
    double delay = 0;
    for (const auto& entry : list) {
        auto pic = loadPositioned(entry.value("image", std::string()), group);
        auto [dx, dy] = startOffset(entry.value("from", std::string()));
        double x = pic->x, y = pic->y;
        pic->x += dx;
        pic->y += dy;
        slide(pic, x, y, delay);
        delay += kStagger;
    }
    listenForTap(group);
    std::weak_ptr<bool> alive = alive_;
    // For three pictures the slides start at 0, 500 and 1000 ms and taps count from 3000 ms,
    // before any shortening of times.
    acceptTimer_ = timer::performWithDelay(static_cast<double>(list.size()) * kTapDelayEach,
                                           [this, alive](const eng::TimerEvent&) {
                                               if (alive.lock()) accepting_ = true;
                                           });
}

void CutinOverlay::showOne(const std::string& path) {
    auto pic = loadPositioned(path);  // at the top of the display, above the overlay
    pic->name = "cutin";
    content_ = pic;
    accepting_ = true;
    double x = pic->x;
    pic->x += app().settings.W;
    auto onShow = onShow_;
    slide(pic, x, pic->y, 0, [onShow] {
        if (onShow) onShow();
    });
    listenForTap(pic);
}

void CutinOverlay::listenForTap(eng::Ref<eng::DisplayObject> target) {
    std::weak_ptr<bool> alive = alive_;
    target->addTapListener([this, alive](const eng::TapEvent&) {
        if (alive.lock() && accepting_) slideOut();
        // The tap is used up even when it does not count yet.
        return true;
    });
}

// One accepted tap only: a second tap during the slide would close twice.
void CutinOverlay::slideOut() {
    accepting_ = false;
    if (auto onHide = onHide_) onHide();
    auto obj = content_;
    if (!obj) return;
    // Manager and name are copied so that the callback needs nothing of this object; the name test
    // keeps it from hiding another overlay that has come up meanwhile.
    eng::SceneManager* m = manager();
    std::string me = name();
    slide(obj, obj->x - app().settings.W, obj->y, 0, [m, me] {
        if (m && m->overlaySceneName() == me) m->hideOverlay();
    });
}

void CutinOverlay::hide(const eng::SceneEvent& e) {
    if (e.phase == "did") clear();
}

void CutinOverlay::clear() {
    // A timer left running would make a later list accept taps too early.
    app().engine().timers().cancel(acceptTimer_);
    acceptTimer_ = {};
    accepting_ = false;
    // The picture of showOne lies outside the overlay's view, so it has to be removed here.
    if (auto obj = content_.get()) obj->removeSelf();
    content_ = {};
}

void Cutin::show(eng::SceneManager& composer, const eng::SceneParams& imageName, std::function<void()> onShown,
                 std::function<void()> onHidden) {
    if (!onShown || !onHidden) throw std::invalid_argument("Cutin.show: onShown and onHidden are both required");
    auto* overlay = dynamic_cast<CutinOverlay*>(composer.loadScene(CutinOverlay::kName));
    if (!overlay) throw eng::SceneError("Cutin.show: overlays.cutin is not the cut-in overlay");
    // Has to come before showOverlay, since showOne copies onShow_ during the show.
    overlay->setCallbacks([fn = std::move(onShown)] { fn(); }, [fn = std::move(onHidden)] { fn(); });
    eng::SceneOptions o;
    o.isModal = true;
    o.params = {{"cutin", imageName}};
    composer.showOverlay(CutinOverlay::kName, o);
}

} // namespace game
