// The set-ups of an ending replay: the frame has already started play, so the house is in its
// start state; each set-up brings it to where the ending's decisive act would have left it.
#include "game/stages/kareshi_sagasu/house_attempts.h"
#include "game/stages/kareshi_sagasu/house_drops.h"
#include "game/stages/kareshi_sagasu/house_endings.h"
#include "game/stages/kareshi_sagasu/house_steps.h"
#include "game/stages/kareshi_sagasu/house_timings.h"
#include "game/stages/kareshi_sagasu/stage_layer.h"

namespace game::kareshi_sagasu {

namespace {

void showSuccessAnim(StageLayer& l) { l.showAnim.at(anim::clear)(); }

void showFailureAnim1(StageLayer& l) {
    l.groups().show(key::hibi, "hibi_4");
    l.group(key::hammer).hide();
    l.showAnim.at(anim::floor)();
}

void showFailureAnim2(StageLayer& l) {
    growCrack(l, kCrackGrowEnding);
    l.group(key::hammer).hide();
    l.showAnim.at(anim::wall)();
}

void showFailureAnim3(StageLayer& l) {
    l.visit().cancelTimer(step::dogSleeps);
    l.group(key::hammer).hide();
    startEating(l);
    l.showAnim.at(anim::pillar)();
}

} // namespace

void replaySetUp(StageLayer& l, int n) {
    switch (n) {
    case 1: showSuccessAnim(l); break;
    case 2: showFailureAnim1(l); break;
    case 3: showFailureAnim2(l); break;
    case 4: showFailureAnim3(l); break;
    default: break;
    }
}

} // namespace game::kareshi_sagasu
