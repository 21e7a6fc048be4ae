// Ending 3: the heroine climbs the rope ladder, its rope tears (seen close up) and she falls.
#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/rock_climbing/cliff_art.h"
#include "game/stages/rock_climbing/cliff_endings.h"
#include "game/stages/rock_climbing/rock_climbing_scene.h"
#include "game/stages/rock_climbing/stage_layer.h"
#include "game/views/stage_kit.h"

#include <memory>

namespace game::rock_climbing {

namespace {

// The layer is moved as the camera: y -1400 brings the ladder into view, over 500 ms in normal
// play.
constexpr double kCameraY = -1400, kCameraMs = 500;
// One frame length paces both the climbing pictures and the upward steps. She starts 120 down and
// rises 5 x 50 = 250, so she ends 130 above her group's usual place.
constexpr double kOnLadderDown = 120, kClimbFrameMs = 600, kClimbStep = 50, kTearMs = 500;
// The falling picture is first lifted by 80 and then moved 600 down, so it stops 520 below where
// it was laid out.
constexpr double kKickMs = 40, kRaise = 80, kFall = 600, kFallMs = 800, kFallDelay = 1000;

// The ending closes when the skeleton completes, and that skeleton is started only by the last
// step's tween. If that start is lost, endEnding() is not reached from here.
void listen(StageLayer& l) {
    auto skelo = l.scene().skelo("hashigoEnding");
    const auto& v = l.motions().visit();
    l.listenFall(skelo);
    kit::onSkeletonComplete(skelo, v, [&l](const std::string&) { l.scene().endEnding(); });
}

// The rope's close-up: the sky and the two pictures of the tearing rope.
struct CloseUp {
    eng::Ref<eng::Group> group;
    kit::ImageGroups groups;
};

} // namespace

void playLadderEnding(StageLayer& l, bool showAnimOnly) {
    auto& m = l.motions();
    auto closeUp = std::make_shared<CloseUp>();
    // The close-up hangs in the end animation layer, not in the stage layer, so it covers the
    // cliff and is not moved by the camera. The steps share it through the pointer after this
    // function has returned.
    closeUp->group = app().engine().display().newGroup(eng::refCast<eng::Group>(l.scene().views()["endAnimLayer"]));
    // A replay passes true and gets a time of 0, so the camera is there at once instead of
    // gliding.
    m.to(l.layer(), {.x = 0, .y = kCameraY, .time = showAnimOnly ? 0 : kCameraMs});
    // Carries the sound channel from the tween's start callback to its completion callback.
    auto fallSound = std::make_shared<int>(0);
    listen(l);
    l.scene().startEnding(3, {
        {"挙動設定", 0, [&l, &m] {
             l.missBegins();
             auto heroine = l.group("彼女").group();
             l.group("はしごを登る彼女").group()->insert(heroine);
             l.show("彼女", "1_hashigo_noboru_a");
             heroine->y += kOnLadderDown;
             l.show("縄梯子", "hashigo_center");
             // The idle swing from startIdle() would otherwise replace the centre picture at its
             // next frame.
             m.visit().cancelTimer("縄梯子ぶらぶら");
         }},
        {"登り始める", 1000, [&l, &m] {
             m.cycle(l.group("彼女"), "", kClimbFrameMs, 6, std::string("1_hashigo_noboru"));
             m.every("はしごを登る時の位置調整", kClimbFrameMs, [&l, &m](int) {
                 l.group("彼女")->y -= kClimbStep;
                 m.se("se/15rope.mp3");
             }, 5);
         }},
        {"縄がちぎれる", 4000, [&l] {
             // Clears the offset left by the climb, so the tearing picture shows at its own
             // laid-out place.
             l.group("彼女")->y = 0;
             l.show("彼女", "2_hashigo_kireru");
         }},
        {"縄がちぎれるシーン1", 2000, [&l, &m, closeUp] {
             newImage(closeUp->group, app().settings.ImgDir + kPictureDir + "1/bg_sora.png", l.scene()._stage->baseDir,
                      kit::CENTER_X, kit::CENTER_Y);
             // Made after the sky image, so that the rope pictures lie above it in the same group.
             closeUp->groups = kit::ImageGroups(kStageId, hashigoEndSetting(), closeUp->group);
             closeUp->groups.show("縄ちぎれる", "1_nawa_chigiresou");
             // A count of 1 makes this a single delayed change, 500 ms after the first picture.
             m.every("ちぎれる縄", kTearMs, [closeUp](int) { closeUp->groups.show("縄ちぎれる", "2_nawa_chigiresou"); }, 1);
             m.se("se/15rope.mp3");
             m.every("紐がちぎれる音", kTearMs, [&m](int) { m.se("se/15rope.mp3"); }, 2);
         }},
        {"縄がちぎれるシーン2", 2500, [&m, closeUp] {
             m.se("se/88hana.mp3");
             closeUp->groups.show("縄ちぎれる", "3_nawa_chigireta");
             closeUp->groups.show("縄ちぎれた衝撃", "syougeki_3");
         }},
        {"縄がちぎれるシーン3", 500, [&l, &m, closeUp] {
             closeUp->group->isVisible = false;
             l.group("縄梯子").hide();
             m.cycle(l.group("彼女"), "落下前のジタバタ", kKickMs, 0, std::string("1_yabai"));
             m.se("se/53hashiru.mp3");
         }},
        {"縄がちぎれるシーン4", 2000, [&l, &m, fallSound] {
             // Must stop before the falling picture is shown, or the 40 ms cycle would put the
             // struggling pose back.
             m.visit().cancelTimer("落下前のジタバタ");
             auto pic = l.picture("彼女", "2_ochiru");
             pic->y -= kRaise;
             l.show("彼女", "2_ochiru");
             m.to(pic, {.y = pic->y + kFall, .time = kFallMs, .delay = kFallDelay, .transition = eng::easing::outSine,
                        .onStart = [&m, fallSound](eng::Ref<eng::DisplayObject>) { *fallSound = m.se("se/12rakka.mp3"); },
                        .onComplete = [done = m.guard([&l, fallSound] {
                                           // The fall sound is cut before the skeleton starts,
                                           // since listenFall() plays the same sound on the
                                           // skeleton's own "falling" event.
                                           kit::Motions::stopChannel(*fallSound);
                                           l.scene().skelo("hashigoEnding")->startAnimation();
                                       })](eng::Ref<eng::DisplayObject>) { done(); }});
         }},
    });
}

} // namespace game::rock_climbing
