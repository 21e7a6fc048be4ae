/*
 * Shows an ending's hints as a column of cells and unlocks the next one after a reward video. show
 * builds the frame and showContents the cells; a tap on a locked cell goes through lockedTap to
 * request, whose listener brings the ad's result to adEvent, which unlocks a level and builds the
 * cells anew. The handlers and timers share one State, by strong or weak pointer, so the HintPopup
 * object itself need not outlive them. The one-at-a-time flag lives in the composer's data.
 */
#include "game/views/hint_popup.h"

#include "engine/core/engine.h"
#include "engine/host/platform.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/hint.h"
#include "game/modu/please_wait.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"

#include <algorithm>

namespace game {

namespace {

constexpr const char* kFlag = "hintPopupOpen";
constexpr const char* kSlot = "rewardedVideo";

void setFlag(bool on) { app().composer().data().set(kFlag, on); }

std::string picture(const std::string& name) { return app().settings.ImgDir + "ui/hint/" + name; }

// Counts from 1 in the order of HINT_LEVEL; a level not in it gives 0.
int levelNumber(const std::string& level) {
    for (std::size_t i = 0; i < HINT_LEVEL.size(); ++i)
        if (HINT_LEVEL[i] == level) return static_cast<int>(i) + 1;
    return 0;
}

bool stopTouches(eng::DisplayObject& o) {
    o.addTapListener([](const eng::TapEvent&) { return true; });
    o.addTouchListener([](const eng::TouchEvent&) { return true; });
    return true;
}

} // namespace

bool HintPopup::isOpen() { return app().composer().data().valueOr<bool>(kFlag, false); }

HintPopup::HintPopup(eng::Ref<eng::Group> group, kit::FrameHooks hooks, std::function<void()> onComplete)
    : s_(std::make_shared<State>()) {
    s_->group = app().engine().display().newGroup(group);
    s_->hooks = std::move(hooks);
    s_->onComplete = std::move(onComplete);
}

// After closeTap there is nothing left to undo, and at shutdown the app may already be gone. Only
// the popup that set the flag clears it: one whose show was refused must not free the flag of the
// popup that is open.
HintPopup::State::~State() {
    if (closed || !hasApp()) return;
    if (ownsFlag) setFlag(false);
    removeListener(*this);
}

eng::Ref<eng::Group> HintPopup::cell(const std::string& level) const {
    auto it = s_->cells.find(level);
    return it == s_->cells.end() ? eng::Ref<eng::Group>() : it->second;
}

void HintPopup::show() {
    auto& s = *s_;
    if (isOpen() || !s.group || !s.ending) return;
    auto& display = app().engine().display();
    auto blocker = display.newRect(s.group, Settings::CENTER_X, Settings::CENTER_Y, Settings::W + 100, Settings::H + 100);
    blocker->setFillColor(0, 0, 0, 0.8);
    blocker->isHitTestable = true;
    stopTouches(*blocker);
    s.bg = loadPositioned("ui/hint/bg.png", s.group);
    s.close = loadPositioned("ui/hint/close.png", s.group);
    s.close->addTapListener([st = s_](const eng::TapEvent&) {
        if (st->closeLive) closeTap(st);
        return true;
    });
    s.inner = display.newGroup(s.group);
    if (s.onOpen) s.onOpen();
    setFlag(true);
    s.ownsFlag = true;
    s.shown = true;
    showContents(s_, false);
}

// Builds the cells afresh from the ending's current entries, so a level just unlocked changes its
// own cell and the tint of the others. rewarded is true only when an ad result has led here.
void HintPopup::showContents(const StatePtr& s, bool rewarded) {
    const auto entries = s->ending->hint.split();
    if (s->contents) s->contents->removeSelf();
    s->contents = app().engine().display().newGroup(s->inner);
    s->cells.clear();
    const int n = static_cast<int>(entries.size());
    for (int i = 1; i <= n; ++i) makeCell(s, i, n, entries[i - 1].level, rewarded);
}

void HintPopup::makeCell(const StatePtr& s, int index, int count, const std::string& level, bool rewarded) {
    auto& display = app().engine().display();
    const auto entries = s->ending->hint.split();
    const HintEntry& entry = entries[index - 1];
    auto cell = display.newGroup(s->contents);
    cell->x = Settings::CENTER_X;
    // Fewer cells stand further apart. With 4 cells the step is 255 - 120 = 135 and the offset 350
    // - 80 = 270, so they stand at y 405, 540, 675 and 810.
    cell->y = index * (255.0 - 30 * count) + (350.0 - 20 * count);
    s->cells[level] = cell;

    auto lock = newImage(cell, picture(level + ".png"));
    // Only the first locked cell, the one that can be opened next, keeps its full colour; with
    // nothing locked none is dimmed.
    const auto firstLocked = std::find_if(entries.begin(), entries.end(), [](const HintEntry& e) { return !e.unlocked; });
    if (firstLocked != entries.end() && firstLocked - entries.begin() != index - 1) lock->setFillColor(0.5, 0.5, 0.5);
    if (!entry.unlocked) {
        auto canTap = std::make_shared<bool>(true);
        lock->addTapListener([st = s, index, canTap](const eng::TapEvent&) { return lockedTap(st, index, canTap); });
        return;
    }
    if (level != "answer") {
        newImage(cell, picture("hintbg.png"));
        eng::TextOptions t;
        t.text = app().translation.get(entry.text);
        t.width = 350;
        t.fontSize = 19;
        t.align = eng::TextAlign::Center;
        display.newText(cell, t);
        return;
    }
    auto answer = newImage(cell, picture("answer_unlocked.png"));
    std::weak_ptr<State> weak = s;
    answer->addTapListener([weak, text = entry.text](const eng::TapEvent&) {
        if (auto st = weak.lock()) answerView(st, text);
        return true;
    });
    // An answer unlocked by this ad opens at once, without a tap.
    if (rewarded) answerView(s, entry.text);
}

bool HintPopup::lockedTap(const StatePtr& s, int index, const std::shared_ptr<bool>& canTap) {
    const auto entries = s->ending->hint.split();  // read again: the record may have changed
    if (index > 1 && !entries[index - 2].unlocked) {
        // Always finds one, since the entry before this cell is locked. A tap on the third cell
        // while the first is locked names the first, not the second.
        auto first = std::find_if(entries.begin(), entries.end(), [](const HintEntry& e) { return !e.unlocked; });
        const int n = levelNumber(first->level);
        app().platform().native().alerts().show("", "ヒント" + std::to_string(n) + "から見よう！", {"OK"});
        return true;
    }
    if (*canTap) {
        request(s);
        *canTap = false;
        // Held weakly: when the cells are rebuilt before the guard time is over, the timer finds
        // nothing to set.
        std::weak_ptr<bool> weak = canTap;
        wrapped::after(kRetapGuard, [weak](const eng::TimerEvent&) {
            if (auto c = weak.lock()) *c = true;
        });
    }
    kit::playButtonSound();
    return true;
}

void HintPopup::request(const StatePtr& s) {
    showModal();
    // A repeated request replaces the listener, so one ad result cannot unlock two levels.
    removeListener(*s);
    auto& hooks = s->hooks;
    std::weak_ptr<State> weak = s;
    auto listen = [&] {
        if (!hooks.addAdListener) return;
        s->adListener = hooks.addAdListener([weak](const eng::Json& e) {
            if (auto st = weak.lock()) adEvent(st, e);
        });
    };
    if (app().buildFlags.isDebug && kit::isSimulator()) {
        listen();
        return adEvent(s, {{"name", "reward"}});
    }
    hooks.resume.off();
    if (hooks.idleOff) hooks.idleOff();
    // Listening starts before the video is asked for, so a result reported during the call is
    // heard.
    listen();
    hooks.show(kSlot, eng::Json::object());
    s->requested = true;
    s->closeLive = false;
    wrapped::after(kCloseDeadTime, [weak](const eng::TimerEvent&) {
        if (auto st = weak.lock(); st && st->close) st->closeLive = true;
    });
}

// Other events leave the listener in place and the wait going on. A failed reward unlocks the
// level just as a reward does, but only a reward sets playCount back to 0.
void HintPopup::adEvent(const StatePtr& s, const eng::Json& e) {
    const std::string name = e.value("name", std::string());
    if (name != "reward" && name != "reward-failed") return;
    hideModal();
    if (s->ending && s->ending->unlockHint()) showContents(s, true);
    removeListener(*s);
    if (name == "reward") app().composer().setVariable("playCount", 0);
    s->requested = false;
}

void HintPopup::removeListener(State& s) {
    if (!s.adListener) return;
    if (s.hooks.removeAdListener) s.hooks.removeAdListener(*s.adListener);
    s.adListener.reset();
}

void HintPopup::answerView(const StatePtr& s, const std::string& text) {
    auto& display = app().engine().display();
    if (s->bg) s->bg->isVisible = false;
    auto veil = display.newRect(s->group, Settings::CENTER_X, Settings::CENTER_Y, Settings::W, Settings::H);
    veil->setFillColor(0, 0, 0, 0.8);
    auto panel = loadPositioned("ui/hint/answer_popup.png", s->group);
    stopTouches(*panel);
    eng::TextOptions t;
    t.text = app().translation.get(text);
    t.x = panel->x;
    t.y = panel->y;
    t.width = 450;
    t.align = eng::TextAlign::Center;
    display.newText(s->group, t);
    loadPositioned("ui/hint/close.png", s->group);  // no handler: the close button beneath takes the tap
}

void HintPopup::closeTap(const StatePtr& s) {
    if (s->closed) return;
    // Set before any callback, so a second tap does nothing and the destructor leaves the flag
    // alone, which a new popup may hold by then.
    s->closed = true;
    setFlag(false);
    if (s->onComplete) s->onComplete();
    if (s->requested && s->hooks.cancelAd) s->hooks.cancelAd(kSlot);
    s->requested = false;
    hideModal();
    if (s->group) s->group->removeSelf();
    kit::playButtonSound();
    removeListener(*s);
    if (s->onClose) s->onClose();
}

} // namespace game
