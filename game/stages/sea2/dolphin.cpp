// The dolphin: it swims in after the boat ride, eats the fish and carries the
// heroine.
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/sea2/sea2_scene.h"
#include "game/stages/sea2/stage_layer.h"
#include "game/stages/sea2/timings.h"

namespace game::sea2 {

namespace {

using Names = std::vector<std::string>;
constexpr const char* kDolphin = "イルカ";

} // namespace

// Two motions run at once on the same object: the swim changes x and the bob changes y, so neither
// overrides the other. They share one tag, which lets feedDolphin stop both with one call.
void StageLayer::dolphinComes() {
    auto dolphin = groups_.object(kDolphin);
    dolphin->x = kDolphinFromX;
    m_.cycle(group(kDolphin), kDolphin, kDolphinFrames, 0, Names{"dolphin_normal_1", "dolphin_normal_2"});
    m_.to(dolphin,
          {.x = 0, .time = kDolphinSwim, .tag = "dolphinAnim", .onComplete = [this](eng::Ref<eng::DisplayObject>) {
               // The dolphin counts as ready only once it has reached x = 0, when its bubble
               // appears too.
               dolphin_.ready = true;
               groups_.show("イルカ吹き出し", "dolphin_hukidashi");
           }});
    m_.loop(dolphin, {.y = kBobY, .time = kBobTime, .iterations = 0, .tag = "dolphinAnim"});
}

void StageLayer::feedDolphin() {
    auto dolphin = groups_.object(kDolphin);
    m_.visit().cancelTimer(kDolphin);
    // This must come before the bounce starts, since the bounce carries the same tag and would be
    // cancelled with the rest.
    app().engine().tweens().cancelTag("dolphinAnim");
    disableTap();
    groups_.show(kDolphin, "fish_get_1");
    m_.loop(dolphin, {.y = kFeedBounceY,
                      .time = kFeedBounceTime,
                      .iterations = 2,
                      .tag = "dolphinAnim",
                      .onComplete = [this](eng::Ref<eng::DisplayObject>) {
                          // Taps come back only here, after the second bounce, with the fed
                          // pictures already cycling.
                          groups_.show(kDolphin, "fish_get_2b");
                          group("イルカ吹き出し").hide();
                          m_.cycle(group(kDolphin), kDolphin, kFedFrames, 0, Names{"fish_get_2a", "fish_get_2b"});
                          enableTap();
                      }});
}

void StageLayer::tapDolphin() {
    if (!dolphin_.canRide || ending_) return;
    // tapBoat left the heroine bobbing under this tag and changing pictures under the boat's timer
    // name; both must stop before the dolphin ride takes over her group.
    app().engine().tweens().cancelTag("kanojoRideBananaBoat");
    m_.visit().cancelTimer("バナナボート");
    m_.visit().cancelTimer(kDolphin);
    group(kDolphin).hide();
    groups_.object(kDolphin)->removeListener(dolphinTap_);
    // With the listener gone and its handle zeroed, a second tap cannot start the ride again.
    dolphinTap_ = 0;
    showAnim.at("イルカに乗る")({});
    m_.visit().after("サメが登場", kSharkComes, [this](const eng::TimerEvent&) { showAnim.at("サメが登場")({}); });
}

void StageLayer::rideDolphin() {
    auto heroine = groups_.object("彼女の行動");
    groups_.show("彼女の行動", "kanojo_dolphin_1a");
    auto boyfriend = groups_.object("彼氏の行動");
    // Takes back the shift to the right that boatComes gave him, by the same kBoyfriendBack.
    moveBoyfriend(boyfriend->x - kBoyfriendBack, kBoyfriendBackTime, "彼氏再登場", eng::easing::inQuad,
                  kBoyfriendBackDelay);
    m_.loop(heroine,
            {.y = kBobY, .rotation = kBobRotation, .time = kBobTime, .iterations = 0, .tag = "kanojoRideDolphin"});
    // dolphinEnd cancels this cycle by its timer name, so the two strings must match.
    m_.cycle(group("彼女の行動"), "イルカに乗った彼女", kRodRunFrames, 0,
             Names{"kanojo_dolphin_1a", "kanojo_dolphin_1b"});
}

} // namespace game::sea2
