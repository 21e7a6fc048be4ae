// Ending 1: the heroine sets the mummy alight, the fire goes out, he apologises and she turns
// him into a frog.
#include "engine/anim/easing.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/stages/halloween/halloween_scene.h"
#include "game/stages/halloween/stage_layer.h"
#include "game/stages/halloween/street_endings.h"

#include <string>
#include <vector>

namespace game::halloween {

namespace {

using Names = std::vector<std::string>;

// The waits and the picture cycles are matched: six flails at 300 take 1800, which is kLightAfter;
// four flames at 500 take 2000, which is kOutAfter; nineteen apologies at 150 take 2850, just
// inside kSpellAfter at 3000. A change to a count or an interval therefore calls for a look at the
// wait of the step that follows.
constexpr double kFlailAfter = 1000, kLightAfter = 1800, kBurnAfter = 2000, kOutAfter = 2000, kSighAfter = 1000;
constexpr double kSorryAfter = 2000, kSpellAfter = 3000, kGlowAfter = 1500, kFrogAfter = 2500, kClearAfter = 6500;
constexpr double kFlailEvery = 300, kStepEvery = 1000, kBurnEvery = 500, kSorryEvery = 150, kSorrySoundEvery = 900;
constexpr int kFlails = 6, kBurns = 4, kSorries = 19, kGlowFrames = 4;
constexpr double kGlowScale = 30, kGlowGrow = 1000, kGlowEvery = 300, kGlowFade = 1000;
constexpr double kFrogEvery = 2000;
constexpr int kFrogJumps = 3;
constexpr double kSmokeDy = 20, kSmokeFrom = 0.3, kSmokeTo = 0.7, kSmokeIn = 300, kSmokeOut = 100, kSmokeGrow = 500;
constexpr double kSmokeDrift = 80, kJumpHeight = -300, kJumpTime = 800;

// The smoke goes once it has faded.
void frogJump(StageLayer* p) {
    auto& m = p->motions();
    // The frog picture is fetched before it is shown because its x and y place the smoke, which
    // starts 20 lower.
    auto kaeru = p->picture(key::kareshi, "clear3_kaeru_b");
    auto smoke = newImage(p->layer(), app().settings.ImgDir + "common/kemuri_5_b.png", kaeru->x, kaeru->y + kSmokeDy);
    smoke->alpha = 0;
    // The minus sign mirrors the smoke. The growing tween keeps it, going from -0.3 to -0.7; with
    // a positive target the image would shrink to no width and flip over on the way.
    smoke->xScale = -kSmokeFrom;
    smoke->yScale = kSmokeFrom;
    // The callback holds a pointer to the layer's own motions, so these must still exist when the
    // fade-in ends.
    kit::Motions* mp = &m;
    m.to(smoke, {.alpha = 1, .time = kSmokeIn, .onComplete = [mp](eng::Ref<eng::DisplayObject> o) {
                     mp->to(o, {.alpha = 0, .time = kSmokeOut,
                                .onComplete = [](eng::Ref<eng::DisplayObject> s) { s->removeSelf(); }});
                 }});
    // Growth and drift need a tween of their own, since their time of 500 differs from the 300 and
    // 100 of the two fades.
    m.to(smoke, {.x = smoke->x - kSmokeDrift, .xScale = -kSmokeTo, .yScale = kSmokeTo, .time = kSmokeGrow});
    p->showPicture(key::kareshi, "clear3_kaeru_b");
    m.se("se/61flog.mp3");
    auto mummy = p->group(key::kareshi).group();
    // The whole group jumps, not the picture, so the switch to the sitting frog at the end needs
    // no new position. Up and down take 800 each, and the landing goes to y 0, so the group has to
    // rest at 0 between jumps.
    m.to(mummy, {.y = kJumpHeight, .time = kJumpTime, .transition = eng::easing::outQuad,
                 .onComplete = [p](eng::Ref<eng::DisplayObject> o) {
                     p->motions().to(o, {.y = 0, .time = kJumpTime, .transition = eng::easing::inQuad,
                                         .onComplete = [p](eng::Ref<eng::DisplayObject>) {
                                             p->showPicture(key::kareshi, "clear3_kaeru_a");
                                         }});
                 }});
}

} // namespace

void showSuccessAnim(StageLayer& l) {
    StageLayer* p = &l;
    std::vector<Step> steps = {
        {"飴をあげる", 0, [p] {
             p->zoomIn();
             p->showPicture(key::kareshi, "mammy_ni_rousoku_clear1");
             p->showPicture(key::kanojo, "mammy_ni_rousoku_clear1");
         }},
        {"ミイラがジタバタする", kFlailAfter, [p] {
             p->motions().se("se/106kiduku.mp3");
             // From here until the apology the pair group draws both figures in one picture, so
             // the two single groups must be out of sight or each figure would appear twice.
             p->group(key::kareshi).hide();
             p->group(key::kanojo).hide();
             p->motions().cycle(p->group(key::pair), "", kFlailEvery, kFlails, std::string("kareshi_kanojo_clear1"));
         }},
        {"ミイラに火をつける", kLightAfter, [p] {
             p->motions().se("se/149match.mp3");
             const Names n = {"kareshi_kanojo_clear2", "kareshi_kanojo_clear3"};
             p->motions().cycle(p->group(key::pair), "", kStepEvery, p->group(key::pair).onePass(n), n);
         }},
        {"メラメラ", kBurnAfter, [p] {
             p->motions().se("se/60fire.mp3");
             p->motions().cycle(p->group(key::pair), "", kBurnEvery, kBurns,
                                Names{"kareshi_kanojo_clear4a", "kareshi_kanojo_clear4b"});
         }},
        {"火が消える", kOutAfter, [p] {
             const Names n = {"karehi_kanojo_clear5", "kareshi_kanojo_clear6"};
             p->motions().cycle(p->group(key::pair), "", kStepEvery, p->group(key::pair).onePass(n), n);
         }},
        {"トホホ", kSighAfter, [p] { p->motions().se("se/92ojisan.mp3"); }},
        {"彼氏あやまる", kSorryAfter, [p] {
             // This timer has no count and would go on sounding, so it gets a name by which the
             // spell step cancels it. At every 900, a wait of 3000 leaves room for three sounds.
             p->motions().every(timer::apologySound, kSorrySoundEvery, [p](int) { p->motions().se("se/106kiduku.mp3"); });
             p->group(key::pair).hide();
             p->showPicture(key::kanojo, "mammy_ni_rousoku_clear6");
             p->motions().cycle(p->group(key::kareshi), "", kSorryEvery, kSorries,
                                Names{"kareshi_kanojo_clear7a", "kareshi_kanojo_clear7b"});
         }},
        {"彼氏に魔法をかける", kSpellAfter, [p] {
             p->visit().cancelTimer(timer::apologySound);
             p->showPicture(key::kanojo, "mammy_ni_rousoku_clear7");
             p->showPicture(key::kareshi, "kareshi_kanojo_clear8");
         }},
        {"白い光が広がる", kGlowAfter, [p] {
             p->motions().se("se/6magic.mp3");
             p->showPicture(key::kanojoLight, "mahou_no_hikari1");
             auto light = p->picture(key::kanojoLight, "mahou_no_hikari1");
             // The growth is set on the first light picture alone, while the later fade is set on
             // the group, because by then the cycle is showing other pictures in it.
             p->motions().to(light, {.xScale = kGlowScale, .yScale = kGlowScale, .time = kGlowGrow,
                                     .onComplete = [p](eng::Ref<eng::DisplayObject>) {
                                         p->motions().cycle(p->group(key::kanojoLight), "", kGlowEvery, kGlowFrames,
                                                            Names{"mahou_no_hikari3", "mahou_no_hikari4"});
                                         // The boyfriend becomes a frog only once the light has
                                         // reached its full scale of 30, so the swap takes place
                                         // under the glow and not in plain view.
                                         p->showPicture(key::kareshi, "clear3_kaeru_a");
                                         p->showPicture(key::kanojo, "mammy_ni_rousoku_clear6");
                                         p->motions().to(p->group(key::kanojoLight).group(), {.alpha = 0, .time = kGlowFade});
                                     }});
         }},
        {"カエルが跳ねる", kFrogAfter, [p] {
             frogJump(p);
             // The first jump is made directly and the timer adds the other two, hence the minus
             // one. They start at 0, 2000 and 4000; each lasts 1600, so the frog sits for 400
             // between jumps and the last landing, at 5600, comes before kClearAfter at 6500.
             p->motions().every("", kFrogEvery, [p](int) { frogJump(p); }, kFrogJumps - 1);
         }},
        {"ゲームクリア", kClearAfter, [p] { p->completeEnding(1); }},
    };
    l.motions().runInTurn(std::move(steps));
}

} // namespace game::halloween
