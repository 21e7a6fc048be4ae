// The shark: it comes up under the dolphin and orders meat, a tuna sushi and an
// egg sushi, each within three ticks of its anger clock; a wrong dish or the
// third tick ends the stage.
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/sea2/sea2_scene.h"
#include "game/stages/sea2/stage_layer.h"
#include "game/stages/sea2/timings.h"

namespace game::sea2 {

namespace {

using Names = std::vector<std::string>;
// These texts are lookup keys, for picture groups and for the visit's timers; what starts a timer
// and what cancels it must use the same one.
constexpr const char* kShark = "サメ";
constexpr const char* kBubble = "サメ吹き出し";
// The same text serves twice: as the timer key of the shark's frame loop here, and as the showAnim
// key that angryEvent() runs.
constexpr const char* kSharkFramesKey = "サメが怒る";
constexpr const char* kAngerClock = "サメの要求";
constexpr const char* kRiding = "イルカに乗った彼女";

} // namespace

// The shake hands over to sharkStart(), so the shark takes no dish until it has ended. The
// heroine's bob and riding frames are stopped first, or they would go on changing her pose under
// the startled picture.
void StageLayer::sharkComes() {
    beach_.stopBg();
    app().engine().tweens().cancelTag("kanojoRideDolphin");
    m_.visit().cancelTimer(kRiding);
    groups_.show(kShark, "tobi_dasu");
    groups_.show("彼女の行動", "shark_odoroki");
    auto boyfriend = groups_.object("彼氏の行動");
    moveBoyfriend(boyfriend->x + kBoyfriendBack, kBoyfriendFlees, {}, eng::easing::inQuad);
    shake(layer_, [this] { sharkStart(); });
}

void StageLayer::sharkStart() {
    groups_.show(kShark, "normal_1a");
    m_.cycle(group(kShark), kSharkFramesKey, kSharkFrames, 0, Names{"normal_1a", "normal_1b"});
    auto heroine = groups_.object("彼女の行動");
    groups_.show("彼女の行動", "shark_bibiru");
    // The cancelled bob can leave her off her place, so the offset is cleared before the tremble
    // starts from it.
    heroine->x = heroine->y = 0;
    m_.loop(heroine, {.x = kTrembleX, .time = kTrembleTime, .iterations = 0, .tag = "bibiruAnim"});
    // From here drop() accepts dishes. The order text must equal an item's name, here "bbq" for
    // the item "meat".
    shark_.ready = true;
    shark_.angry = 0;
    shark_.order = "bbq";
    startSharkAnim();
    groups_.show(kBubble, "niku_hoshii");
}

void StageLayer::startSharkAnim() {
    // With a tick of 2000 ms, the shark shows normal_2 at 2 s and normal_3 at 4 s, and at 6 s the
    // count reaches 3 and angryEvent() runs.
    m_.every(kAngerClock, kAngerTick, [this](int) {
        if (++shark_.angry >= kAngerLimit) return angryEvent();
        m_.visit().cancelTimer(kSharkFramesKey);
        m_.cycle(group(kShark), kSharkFramesKey, kSharkFrames, 0,
                 std::string(shark_.angry == 1 ? "normal_2" : "normal_3"));
    });
}

void StageLayer::angryEvent() {
    m_.visit().cancelTimer(kSharkFramesKey);
    m_.visit().cancelTimer(kAngerClock);
    shake(groups_.object("彼女の行動"), [this] { showAnim.at("サメが怒る")({}); });
}

void StageLayer::eat(const eng::Ref<eng::Image>& dish) {
    m_.visit().cancelTimer(kSharkFramesKey);
    const std::string name = dish->data().valueOr<std::string>("name", std::string());
    // A dish that does not match the order keeps this default, so the anger waits for the bounce
    // to finish.
    std::function<void()> then = [this] { angryEvent(); };
    if (name == shark_.order) {
        // Built before nextOrder() below changes shark_.order, or the shark would be shown taking
        // the dish it has yet to ask for.
        const std::string picture = shark_.order + "_morau_1";
        if (shark_.order == "tamago") {
            m_.visit().cancelTimer(kAngerClock); // the last dish is in: no tick may anger the shark now
            then = [this] { sharkLeave(); };
        } else {
            then = nullptr;
            nextOrder(shark_.order);
        }
        groups_.show(kShark, picture);
    }
    m_.loop(groups_.object(kShark), {.y = kEatBounceY,
                                     .time = kEatBounceTime,
                                     .iterations = 2,
                                     .tag = "sharkAnim",
                                     .onComplete = [then](eng::Ref<eng::DisplayObject>) {
                                         if (then) then();
                                     }});
}

void StageLayer::nextOrder(const std::string& beforeOrder) {
    m_.visit().cancelTimer(kSharkFramesKey);
    m_.visit().cancelTimer(kAngerClock);
    // Read before shark_.order is assigned, because eat() passes that very string by reference and
    // beforeOrder changes with it.
    const bool afterMeat = beforeOrder == "bbq";
    shark_.order = afterMeat ? "maguro" : "tamago";
    shark_.angry = 0;
    group(kBubble).hide();
    // The clock restarts at once while the bubble waits 2000 ms, so about 4000 of the 6000 ms
    // remain once the wish is shown.
    m_.visit().after("サメの要求表示まで", kNextOrderBubble, [this, afterMeat](const eng::TimerEvent&) {
        groups_.show(kBubble, afterMeat ? "sushi_maguro_hoshii" : "sushi_tamago_hoshii");
    });
    startSharkAnim();
}

void StageLayer::sharkLeave() {
    m_.visit().cancelTimer(kSharkFramesKey);
    m_.visit().cancelTimer(kAngerClock);
    app().engine().tweens().cancelTag("bibiruAnim");
    beach_.resumeBg();
    group(kBubble).hide();
    groups_.show(kShark, "bbq_morau_2a");
    m_.cycle(group(kShark), "サメが去る", kSharkLeavingFrames, 0, Names{"bbq_morau_2a", "bbq_morau_2b"});
    m_.to(groups_.object(kShark),
          {.x = kSharkLeavesX, .time = kSharkLeaves, .transition = eng::easing::inBack, .tag = "sharkAnim"});
    auto heroine = groups_.object("彼女の行動");
    groups_.show("彼女の行動", "kanojo_dolphin_1a");
    m_.loop(heroine,
            {.y = kBobY, .rotation = kBobRotation, .time = kBobTime, .iterations = 0, .tag = "kanojoRideDolphin"});
    m_.cycle(group("彼女の行動"), kRiding, kRodRunFrames, 0, std::string("kanojo_dolphin_turizao_1"));
    auto boyfriend = groups_.object("彼氏の行動");
    // Undoes the +300 of sharkComes(): from x 100 he fled to 400 and now comes back to 100.
    moveBoyfriend(boyfriend->x - kBoyfriendBack, kBoyfriendBackTime, "彼氏再登場", eng::easing::inQuad);
    comeback_ = true;
}

} // namespace game::sea2
