// Ending 4: the heroine knocks the pillar away; the house falls in and the roof comes down.
#include "game/stages/kareshi_sagasu/house_endings.h"

#include "engine/anim/easing.h"
#include "game/modu/positions.h"
#include "game/modu/timer_additions.h"
#include "game/stages/kareshi_sagasu/house_debris.h"
#include "game/stages/kareshi_sagasu/house_steps.h"
#include "game/stages/kareshi_sagasu/house_timings.h"
#include "game/stages/kareshi_sagasu/kareshi_sagasu_scene.h"
#include "game/stages/kareshi_sagasu/stage_layer.h"

namespace game::kareshi_sagasu {

namespace {

// The broken-off piece of the pillar tips over; when it lies, the house begins to collapse.
void pillarBreaks(StageLayer& l) {
    // The pillar's own group changes to its broken picture, while the falling part is a separate
    // picture, as it alone has to move and fade.
    l.groups().show(key::hashira, "oreru_1");
    auto piece = l.loadIntoScroll("1/hashira/oreru_2.png");
    // The targets are the loaded position plus an offset, so moving the piece in the positions
    // data moves the whole fall with it.
    l.motions().to(piece, {.x = piece->x + kPieceMoveX, .y = piece->y + kPieceMoveY, .rotation = kPieceRotation,
                           .time = kPieceTime, .transition = eng::easing::outSine,
                           .onComplete = [&l](eng::Ref<eng::DisplayObject> p) {
                               l.groups().show(key::kanojo, "taiki_hashira");
                               l.motions().to(p, {.alpha = 0, .time = kPieceFade});
                               // The collapse hangs on the end of this motion, not on a step of
                               // its own, so a longer kPieceTime puts it off by as much. The piece
                               // is still fading when the house begins to go.
                               l.showAnim.at(anim::collapse)();
                           }});
}

// The kPillarStep constants are moments from the start of the ending, while each step waits from
// the one before, hence the differences. Rubble, for example, waits kPillarStep2 and then
// kPillarStep3 - kPillarStep2, which is kPillarStep3 in all.
std::vector<Step> pillarSteps(StageLayer& l) {
    return {
        {step::zoomIn, 0, [&l] {
             l.zoomIn(370, 467);
             l.groups().show(key::kanojo, "tataku_hashira_1");
             // The look-about cycle changes the heroine's picture too, and would replace the swing
             // pictures if it kept running.
             l.motions().pauseTimer(step::lookAbout);
         }},
        {step::firstSwing, kPillarStep2, [&l] {
             l.groups().show(key::kanojo, "tataku_hashira_1");
             l.motions().later(kSwingSecond, [&l] { l.groups().show(key::kanojo, "tataku_hashira_2"); });
         }},
        {step::rubbleFalls, kPillarStep3 - kPillarStep2, [&l] {
             auto& m = l.motions();
             m.se("se/32hunmer2.mp3");
             m.bgm("bgm/16sippai.mp3", 500);
             l.shake(10, 10);
             hashiraHahen(l);
             // The chips fly once, at the hit; grit and fragments repeat on timers of their own,
             // three falls each.
             m.every(step::grit, kGritEvery, [&l](int) { garekiParapara(l); }, 3);
             m.every(step::fragments, kFragmentsEvery, [&l](int) { garekiHahen(l); }, 3);
         }},
        {step::pillarCollapses, kPillarStep4 - kPillarStep3, [&l] { pillarBreaks(l); }},
    };
}

void roofFalls(StageLayer& l) {
    // Both eating timers go before the startled picture is shown, or the next eating frame would
    // replace it. The bowl version of the picture needs no check of isEating, because the pillar
    // can be struck in play only while the dog eats, and the replay starts the eating itself.
    l.visit().cancelTimer(step::dogEatSound);
    l.visit().cancelTimer(step::dogEats);
    l.groups().show(key::buruzou, "bikkuri_esa_1");
    auto roof = l.loadIntoScroll("1/go_hashira/yane.png");
    // The roof is filed in the scene's views because houseDown, a later step, has to find it again
    // to remove it.
    l.scene().views().insert_or_assign("yane", roof);
    // inQuint starts slowly and gathers speed, as a falling weight does.
    l.motions().to(roof, {.y = roof->y + kRoofDrop, .time = kRoofTime, .transition = eng::easing::inQuint});
}

void houseDown(StageLayer& l) {
    auto& m = l.motions();
    m.every(step::piyopiyo, kPiyoEvery, [&l](int) { l.motions().se("se/55piyopiyo.mp3"); });
    // A count of 0 sets no limit, so the ragged pictures go on until the visit's end.
    m.cycle(l.group(key::kanojo), step::heroineRagged, kRaggedEvery, 0, std::string("boroboro"));
    m.cycle(l.group(key::buruzou), step::dogRagged, kRaggedEvery, 0, std::string("boroboro"));
    for (auto k : {key::hashira, key::tv, key::tvTana, key::poster, key::hibi, key::esaBako, key::match, key::hanabi,
                   key::hammer, key::himo})
        l.group(k).hide();
    l.group(key::hideLater)->isVisible = false;
    auto& views = l.scene().views();
    // The lookup by index adds an empty entry when there is no roof. The test covers that case,
    // and the erase drops the entry either way.
    if (auto roof = views["yane"]) roof->removeSelf();
    views.erase("yane");
    auto& stars = l.group(key::parman);
    // The count is the number of pictures in the group, so the stars run through once instead of
    // looping like the ragged figures.
    m.cycle(stars, "", kStarsEvery, static_cast<int>(stars.imageNames().size()), std::string("parman"));
    m.se("se/8hunmer.mp3");
}

// Leaves the closing view: the stars go, and the rubble is put in the background layer together
// with the new background.
void roofFallenIn(StageLayer& l) {
    l.group(key::parman).hide();
    l.layEndingBackground("bg_1_yane_otita.png");
    loadPositioned("1/go_hashira/gareki.png", l.backgroundLayer());
}

} // namespace

void playPillarEnding(StageLayer& l) {
    l.scene().beginEnding(4);
    timer::performSequentially(pillarSteps(l), l.visit().timers());
}

// Each step's time counts from the one before it; the exit comes 11100 ms after the start.
void houseCollapse(StageLayer& l) {
    // The shake waits for the zoom to finish, so the two do not move the view at once.
    l.zoomOut(kZoomTime, [&l] { l.shake(160, 5); });
    l.motions().se("se/72house.mp3");
    // The first step has no action and is there for its time alone.
    const std::vector<Step> steps = {
        {step::untilRubble, kCollapseRubble, [] {}},
        {step::untilRoof, kCollapseRoof, [&l] { roofFalls(l); }},
        {step::clearThings, kCollapseClear, [&l] { houseDown(l); }},
        {step::makeStars, kCollapseBackground, [&l] { roofFallenIn(l); }},
        {step::runExit, kCollapseExit, [&l] { l.scene().endEnding(); }},
    };
    timer::performAbsoluteSequentially(steps, l.visit().timers());
}

} // namespace game::kareshi_sagasu
