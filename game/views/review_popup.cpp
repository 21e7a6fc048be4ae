/*
 * Shows either a panel behind the system's review prompt or a review page of its own; the close
 * button of both leads to returnToTitle. The state is stored in the popup group's data and the
 * listeners hold it weakly, so it can end with the group. On the page, a tap on the review button
 * arms onSystem, which times the absence between suspend and resume. Leaving asks for the scene
 * change first and then lays the launch picture, which fades by its own chain of tweens.
 */
#include "game/views/review_popup.h"

#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"
#include "game/shell/return_true.h"
#include "game/views/stage_kit.h"
#include "game/views/thanks_popup.h"

#include <cstdlib>

namespace game {

struct ReviewPopup::State {
    RoadPtr road;
    eng::Ref<eng::Group> group;
    std::function<void()> onClose;
    std::string endType;
    bool wentToReview = false;
    std::optional<std::int64_t> leftAt;  // µs, when the app went away while wentToReview
    std::uint32_t systemListener = 0;
    bool closed = false;

    ~State() {
        // Zero means no listener: the prompt panel adds none, and the page's close button resets
        // the field after removing its own.
        if (systemListener && hasApp()) app().engine().input().removeSystemListener(systemListener);
    }
};

double ReviewPopup::versionNumber(const std::string& version) {
    // Four characters turn "10.3.1" into "10.3", and "9.3.5" into "9.3.", which strtod reads as
    // 9.3 because it stops at the second dot. If it reads nothing, end still points at the start
    // and the result is 0.
    const std::string head = version.substr(0, 4);
    char* end = nullptr;
    const double v = std::strtod(head.c_str(), &end);
    return end == head.c_str() ? 0 : v;
}

bool ReviewPopup::usesSystemPrompt(const std::string& platform, const std::string& version) {
    // "10.3" parses to the same double as the literal, so version 10.3 itself passes.
    return platform == "ios" && versionNumber(version) >= 10.3;
}

eng::Ref<eng::Group> ReviewPopup::create(RoadPtr road, eng::Ref<eng::Group> group, std::function<void()> onClose,
                                         const std::string& endType) {
    auto& a = app();
    auto s = std::make_shared<State>();
    s->road = std::move(road);
    s->onClose = std::move(onClose);
    s->endType = endType;
    s->group = a.engine().display().newGroup(group);
    s->group->name = "ReviewPopup";
    s->group->data().set("state", s);  // the popup's state lives as long as its group
    const auto& info = a.platform().info();
    if (usesSystemPrompt(info.platform, info.platformVersion)) buildPrompt(s);
    else buildPage(s);
    return s->group;
}

void ReviewPopup::buildPrompt(const std::shared_ptr<State>& s) {
    auto& a = app();
    const auto& st = a.settings;
    auto& display = a.engine().display();
    a.platform().native().requestStoreReview();
    // The black backdrop is up at once and blocks touches, so what lies beneath is hidden and out
    // of reach while the panel waits out its delay.
    auto backdrop = display.newRect(s->group, st.CENTER_X, st.CENTER_Y, st.W, st.H);
    backdrop->setFillColor(0, 0, 0, 1);
    backdrop->isHitTestable = true;
    blockTouches(backdrop);
    auto panel = display.newGroup(s->group);
    panel->name = "panel";
    loadPositioned("ui/uncleared/popup.png", panel);
    auto close = loadPositioned("ui/uncleared/close.png", panel);
    eng::TextOptions t;
    t.text = "タイトル画面へ戻ります";
    t.x = st.CENTER_X;
    t.y = st.CENTER_Y - 60;
    t.font = st.NormalFont;
    t.fontSize = 40;
    t.align = eng::TextAlign::Center;
    newText(panel, t);
    panel->alpha = 0;
    eng::TweenParams p;
    p.alpha = 1;
    p.time = st.FADE_TIME;
    p.delay = kPanelDelay;
    wrapped::to(panel, std::move(p));
    std::weak_ptr<State> weak = s;
    close->addTapListener([weak](const eng::TapEvent&) {
        if (auto st = weak.lock()) returnToTitle(st);
        return true;
    });
}

void ReviewPopup::buildPage(const std::shared_ptr<State>& s) {
    auto& a = app();
    const auto& st = a.settings;
    blockTouches(newImage(s->group, st.ImgDir + "ui/clear/review/bg.jpg", st.CENTER_X, st.CENTER_Y));
    auto review = loadPositioned("ui/clear/review/review.png", s->group);
    auto close = loadPositioned("ui/clear/review/close.png", s->group);
    std::weak_ptr<State> weak = s;
    review->addTapListener([weak](const eng::TapEvent&) {
        auto st = weak.lock();
        if (!st) return true;
        // Set before the page is opened, so the suspend that follows from leaving the app is
        // already counted.
        st->wentToReview = true;
        app().platform().native().openURL(app().settings.urlBase + "review.php");
        return true;
    });
    close->addTapListener([weak](const eng::TapEvent&) {
        auto st = weak.lock();
        if (!st) return true;
        // Removed before the scene change is asked for; the zero below keeps ~State from removing
        // it a second time.
        if (st->systemListener) app().engine().input().removeSystemListener(st->systemListener);
        st->systemListener = 0;
        returnToTitle(st);
        return true;
    });
    s->systemListener = a.engine().input().addSystemListener([weak](const eng::SystemEvent& e) {
        if (auto st = weak.lock()) onSystem(st, e.type);
    });
}

void ReviewPopup::onSystem(const std::shared_ptr<State>& s, const std::string& type) {
    // Trips out of the app count only after a tap on the review button.
    if (!s->wentToReview) return;
    const std::int64_t now = app().engine().wallNow();
    if (type == "applicationSuspend") {
        s->leftAt = now;
    } else if (type == "applicationResume" && s->leftAt && now - *s->leftAt > kAwayForThanks) {
        // An absence of 12 s is 12,000,000 µs and earns the thanks; exactly 10 s does not. A
        // shorter one leaves wentToReview set, so a later, longer absence still can. Clearing both
        // fields afterwards gives one thanks for each visit.
        ThanksPopup(s->group).show("review");
        s->wentToReview = false;
        s->leftAt.reset();
    }
}

void ReviewPopup::returnToTitle(const std::shared_ptr<State>& s) {
    if (s->closed) return;
    // Set before onClose, so a second tap, or a call made from within the callback, cannot ask for
    // another scene change.
    s->closed = true;
    if (s->onClose) s->onClose();
    auto keep = s;  // the group's removal must not end the state before the change is asked
    if (auto g = s->group.get()) g->removeSelf();
    kit::playButtonSound();
    // Any endType but "true", the default "normal" included, asks for the tutorial.
    s->road->gotoScene("scenes.start", {{"tutorial", s->endType != "true"}});
    layLaunchPicture();
}

void ReviewPopup::layLaunchPicture() {
    auto& a = app();
    const auto& st = a.settings;
    auto& display = a.engine().display();
    // The empty parent keeps the picture out of the popup's group, which has just been removed.
    auto launch = newImage(eng::Ref<eng::Group>(), kLaunchPicture, st.CENTER_X, st.CENTER_Y);
    launch->name = "launchPicture";
    blockTouches(launch);
    // Made after the picture and so drawn over it: the screen starts black, and the fading cover
    // reveals the picture.
    auto cover = display.newRect({}, st.CENTER_X, st.CENTER_Y, st.W, st.H);
    cover->setFillColor(0, 0, 0, 1);
    // Tags of their own: they belong to no scene and outlive the change to the start screen.
    eng::TweenParams fadeCover;
    fadeCover.alpha = 0;
    fadeCover.time = kLaunchCoverFade;
    fadeCover.tag = "launch_picture";
    eng::Ref<eng::Image> launchRef = launch;
    // The picture's own fade starts only once the cover has gone: 1000 ms for the cover, 2000 of
    // waiting and 500 of fading make 3500 ms in all. Each object removes itself when its tween
    // completes.
    fadeCover.onComplete = [launchRef](eng::Ref<eng::DisplayObject> o) {
        if (auto c = o.get()) c->removeSelf();
        eng::TweenParams fade;
        fade.alpha = 0;
        fade.time = kLaunchFade;
        fade.delay = kLaunchWait;
        fade.tag = "launch_picture";
        fade.onComplete = [](eng::Ref<eng::DisplayObject> l) {
            if (auto p = l.get()) p->removeSelf();
        };
        wrapped::to(launchRef, std::move(fade));
    };
    wrapped::to(cover, std::move(fadeCover));
}

} // namespace game
