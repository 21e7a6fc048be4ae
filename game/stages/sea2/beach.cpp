/*
 * Moves the beach with tweens whose handles are kept for later. moveBg stores the background's
 * handle and startPassersBy those of the passers-by that stand, so both must have run before
 * stopBg and resumeBg can act on them. The swimmers are separate: timers start them, and their
 * swims are held in transitions_ by key.
 */
#include "game/stages/sea2/beach.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/sea2/timings.h"

namespace game::sea2 {

namespace {

using Names = std::vector<std::string>;

// Each swimmer has three keys: the start and the frames name timers of the visit, the swim names
// an entry in transitions_.
constexpr const char* kFishStart = "魚始動";
constexpr const char* kFishFrames = "魚ゆらゆら";
constexpr const char* kFishSwim = "魚が泳ぐ";
constexpr const char* kPufferStartKey = "ふぐ始動";
constexpr const char* kPufferFrames = "ふぐゆらゆら";
constexpr const char* kPufferSwim = "ふぐが泳ぐ";

} // namespace

// Delays count from startPassersBy, not from the row before: the fourth sets off at 13000, 6000
// after the third at 7000.
const std::vector<PasserBy>& timetable() {
    static const std::vector<PasserBy> rows = {
        {"モブ1", false, 3000},
        {"お弁当_グループ", true, 4000},
        {"釣りおじさん_グループ", false, 7000},
        {"バーベキュー_グループ", true, 13000},
        {"モブ2", false, 20000},
        {"モブ3", false, 27000},
        {"焼きそば_グループ", true, 30000},
        {"カニ_グループ", false, 30000},
        {"クーラーボックス_グループ", true, 31000},
        {"おにぎり_グループ", false, 33000},
    };
    return rows;
}

// Once held, a passer-by that starts or is resumed stops again at once.
void Beach::hold(const eng::Ref<eng::DisplayObject>& target) const {
    if (stopedBg_ && target) app().engine().tweens().pauseTarget(target);
}

void Beach::startPassersBy() {
    // One hook serves both cases: onStart catches a passer-by whose delay runs out after the hold,
    // onResume one that is set going again. stayChara itself pauses nothing, it just sets the flag
    // read here.
    std::function<void(eng::Ref<eng::DisplayObject>)> held = [this](eng::Ref<eng::DisplayObject> t) { hold(t); };
    eng::TweenCallback hook = m_.visit().guard(std::move(held));
    for (const auto& p : timetable()) {
        auto h = m_.to(groups_.object(p.key), {.x = kLeaveX,
                                               .time = p.stands ? kStandCross : kWalkerCross,
                                               .delay = p.startsAfter,
                                               .tag = kPassersTag,
                                               .onStart = hook,
                                               .onResume = hook});
        // Walkers are left out, so they keep crossing while the beach stands still.
        if (p.stands) stayer_.push_back(h);
    }
}

void Beach::startSwimmers() {
    auto& fish = groups_.group("魚");
    m_.cycle(fish, kFishFrames, kSwimFrames, 0, std::string("normal_1"));
    auto swim = [this](const char* key, const char* tagKey) {
        transitions_.put(tagKey, app().animation.fishSwim(groups_.object(key),
                                                          {.x = kSwimBy, .time = kSwimTime, .delay = kSwimDelay}));
    };
    // The fish also starts through a timer, though with no delay, so that removeSwimmer can treat
    // both alike.
    m_.visit().after(kFishStart, 0, [swim](const eng::TimerEvent&) { swim("魚", kFishSwim); });
    auto& puffer = groups_.group("ふぐ");
    m_.cycle(puffer, kPufferFrames, kSwimFrames, 0, Names{"nomal_1_a", "normal_1_b"});
    m_.visit().after(kPufferStartKey, kPufferStart, [swim](const eng::TimerEvent&) { swim("ふぐ", kPufferSwim); });
}

void Beach::removeSwimmer(const char* key, const char* start, const char* frames, const char* swim) {
    groups_.group(key).hide();
    m_.visit().cancelTimer(start);
    m_.visit().cancelTimer(frames);
    // There is no swim to cancel if the swimmer goes before its start timer has fired.
    if (transitions_.has(swim)) transitions_.cancel(swim);
}

void Beach::removeFish() { removeSwimmer("魚", kFishStart, kFishFrames, kFishSwim); }
void Beach::removePuffer() { removeSwimmer("ふぐ", kPufferStartKey, kPufferFrames, kPufferSwim); }

void Beach::moveBg(eng::Ref<eng::Group> bgLayer) {
    bgLayer->x = 0;
    bg_ = m_.to(bgLayer, {.x = kBgScroll, .time = kBgScrollTime, .iterations = 0});
}

void Beach::stopBg() {
    auto& tweens = app().engine().tweens();
    tweens.pause(bg_);
    // Goes by handle, as the tag is shared with the walkers.
    for (auto h : stayer_) tweens.pause(h);
}

// After stayChara the background moves on, but each stander's onResume hook stops it again.
void Beach::resumeBg() {
    auto& tweens = app().engine().tweens();
    tweens.resume(bg_);
    for (auto h : stayer_) tweens.resume(h);
}

} // namespace game::sea2
