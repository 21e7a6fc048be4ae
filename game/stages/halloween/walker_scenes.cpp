/*
 * Turns a tap on a walker into a short scene, chosen by the walker's name and by the flags on the
 * stage layer. Most scenes pose the figures and their shadows at once, then schedule the rest with
 * at(), all times counted from the tap. The longer ones run between startScene and endScene, and
 * put the zoom and the shared charaShadow back before they finish. Flags such as hasAx and isWitch
 * are both result and gate: a scene sets its flag, and tapWalkingChara reads it to keep that scene
 * from starting again.
 */
#include "game/stages/halloween/walker_scenes.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/halloween/parade.h"
#include "game/stages/halloween/stage_layer.h"

#include <string>
#include <vector>

namespace game::halloween {

namespace {

using Names = std::vector<std::string>;

// The witch's spell.
constexpr double kSpellSoundAt = 1500, kLightAt = 2000, kLightFramesAt = 3000, kSpellFadesAt = 4200;
// The spell's times interlock: the light grows from 2000 to 3000, its four frames at 300 run until
// 4200, and its fade of 1000 ends at 5200, when the witch's exit begins. Moving one of them shifts
// the seam with the next.
constexpr double kWitchLeavesAt = 5200, kSpellDoneAt = 6700;
constexpr double kEffectFadeIn = 500, kLightGrow = 1000, kLightScale = 5, kLightFrameEvery = 300, kLightFade = 1000;
constexpr int kLightFrames = 4;
constexpr double kWitchDropY = 500, kWitchDropTime = 1000, kWitchDropDelay = 1000, kHerShadowAtWitch = 30;
// The axe, the key, the match, the greeting.
constexpr double kAxeAt = 1500, kJasonShadowShift = -30;
constexpr double kKeyAt = 1500, kKeyFrameEvery = 500, kMonsterShadowShift = 10;
constexpr int kKeyFrames = 2;
constexpr double kMatchAt = 2000;
constexpr double kBowSoundAt = 1000, kGreetingDoneAt = 3000, kGreetingEvery = 1000;
constexpr double kMummyEvery = 400;

// Cancelling the walk timer comes with the hiding, since a walker that is merely invisible would
// still be moved along by it.
void hideWalker(Walker& w) {
    app().engine().timers().cancel(w.walk);
    w.group->isVisible = false;
}

// S6: the witch turns the heroine into a witch.
void witchSpell(StageLayer& l) {
    StageLayer* p = &l;
    l.startScene();
    l.zoomIn();
    l.showPicture(key::majo, "majo_tap2");
    l.showPicture(key::kanojo, "majo_tap2");
    l.shadowAt(key::kanojoShadow, key::kanojo, "majo_tap1", kHerShadowAtWitch);
    l.shadowAt(key::charaShadow, key::majo, "majo_tap1");
    l.motions().se("se/144magic.mp3");
    l.at("", kSpellSoundAt, [p] {
        p->motions().se("se/6magic.mp3");
        p->showPicture(key::spellEffect, "majo_mahou_kouka1");
        auto effect = p->picture(key::spellEffect, "majo_mahou_kouka1");
        // The picture is made transparent right after it is shown, so the fade starts from nothing
        // instead of from a fully drawn effect.
        effect->alpha = 0;
        p->motions().to(effect, {.alpha = 1, .time = kEffectFadeIn});
    });
    l.at("", kLightAt, [p] {
        p->showPicture(key::majoLight, "mahou_no_hikari1");
        auto light = p->picture(key::majoLight, "mahou_no_hikari1");
        light->alpha = 0;
        p->motions().to(light, {.alpha = 1, .time = kLightGrow});
        p->motions().to(light, {.xScale = kLightScale, .yScale = kLightScale, .time = kLightGrow});
    });
    l.at("", kLightFramesAt, [p] {
        p->motions().cycle(p->group(key::majoLight), "", kLightFrameEvery, kLightFrames,
                           Names{"mahou_no_hikari3", "mahou_no_hikari4"});
    });
    l.at("", kSpellFadesAt, [p] {
        // The heroine changes to her next picture while the light is still at full strength; the
        // fade that starts here then uncovers her.
        p->group(key::spellEffect).hide();
        p->showPicture(key::kanojo, "majo_tap3");
        p->motions().to(p->group(key::majoLight).group(), {.alpha = 0, .time = kLightFade});
    });
    l.at("", kWitchLeavesAt, [p] {
        p->motions().se("se/11musubu.mp3");
        p->showPicture(key::majo, "majo_tap2");
        p->showPicture(key::kanojo, "majo_tap4");
        auto witch = p->group(key::majo).group();
        // After the delay the drop runs from 6200 to 7200, so it goes on past the scene's end at
        // 6700. The witch is therefore hidden by the tween's own completion and not by the last
        // step.
        p->motions().to(witch, {.y = kWitchDropY, .time = kWitchDropTime, .delay = kWitchDropDelay,
                                .onComplete = [](eng::Ref<eng::DisplayObject> o) { o->isVisible = false; }});
    });
    l.at("", kSpellDoneAt, [p] {
        // Besides closing the spell to further taps, this flag selects the witch pictures in the
        // later scenes and adds the costume's dissolving to the zombie ending.
        p->flags.isWitch = true;
        p->endScene();
        p->zoomOut();
        p->group(key::charaShadow).hide();
    });
}

// S7: Jason hands over his axe.
void axeFromJason(StageLayer& l, Walker& w) {
    StageLayer* p = &l;
    l.startScene();
    l.zoomIn();
    l.motions().se("se/80zombie.mp3");
    l.showPicture(key::kanojo, l.dressed("jason_ono_morau1", "m_jason_ono_morau1"));
    l.shadowAt(key::kanojoShadow, key::kanojo, "jason_ono_morau1");
    l.shadowAt(key::charaShadow, key::jason, "jason_tap", kJasonShadowShift);
    // The walker is hidden before the tap picture is shown. Keep this order: the hiding switches a
    // group invisible, and Jason has to be seen until the axe is handed over.
    hideWalker(w);
    l.showPicture(key::jason, "jason_tap");
    l.at("", kAxeAt, [p] {
        p->group(key::jason).hide();
        p->giveItem("ax", [p] { p->zoomOut(); });
        // The flag is set when the axe is given, at 1500, and not at the tap.
        p->flags.hasAx = true;
        p->group(key::charaShadow).hide();
        p->endScene();
        p->zoomOut();
    });
}

// S8: the monster hands over the key.
void keyFromMonster(StageLayer& l, Walker& w) {
    StageLayer* p = &l;
    l.startScene();
    l.zoomIn();
    // The channel is kept so that the last step can cut the monster's voice at 1500, however long
    // the sound file is.
    const int channel = l.motions().se("se/80zombie.mp3");
    // Two frames are needed here, so the costume is chosen by hand as a pair of names instead of
    // through dressed(), which yields one name.
    const Names her = l.flags.isWitch ? Names{"m_monster_key_morau1", "m_monster_key_morau2"}
                                      : Names{"monster_key_morau1", "monster_key_morau2"};
    l.motions().cycle(l.group(key::kanojo), "", kKeyFrameEvery, kKeyFrames, her);
    l.shadowAt(key::kanojoShadow, key::kanojo, "monster_key_morau1", kMonsterShadowShift);
    l.shadowAt(key::charaShadow, key::monster, "monster_tap1");
    hideWalker(w);
    l.motions().cycle(l.group(key::monster), "", kKeyFrameEvery, kKeyFrames, std::string("monster_tap"));
    l.at("", kKeyAt, [p, channel] {
        kit::Motions::stopChannel(channel);
        p->zoomOut();
        p->group(key::monster).hide();
        p->giveItem("key", [p] { p->zoomOut(); });
        p->group(key::charaShadow).hide();
        p->flags.hasKey = true;
        p->endScene();
    });
}

// S9: the match girl gives a match, or lights the candle the heroine holds.
void matchFromGirl(StageLayer& l) {
    StageLayer* p = &l;
    l.startScene();
    l.zoomIn();
    // The plain picture goes first and the witch's second, as in the other calls of dressed().
    // Here it is the plain one that carries a prefix, n_, as in the greeting.
    l.showPicture(key::kanojo, l.dressed("n_macchi_girl_tap1", "macchi_girl_tap1"));
    l.motions().se("se/136akazukin.mp3");
    l.showPicture(key::matchGirl, "macchi_uri_girl_ni_tap");
    l.shadowAt(key::kanojoShadow, key::kanojo, "n_macchi_girl_tap1");
    l.shadowAt(key::charaShadow, key::matchGirl, "macchi_uri_girl_ni_tap");
    l.at("", kMatchAt, [p] {
        p->zoomOut();
        p->group(key::matchGirl).hide();
        // With the candle in hand, it is taken away and comes back as fireRousoku, so she ends
        // with one item and no match. Without it she gets the match itself.
        if (p->flags.hasRousoku) {
            p->takeItem("rousoku");
            p->giveItem("fireRousoku", [p] { p->zoomOut(); });
        } else {
            p->giveItem("macci", [p] { p->zoomOut(); });
        }
        // Set on both paths, so it says that the girl has been served, not that a match is being
        // held.
        p->flags.hasMacci = true;
        p->group(key::charaShadow).hide();
        p->endScene();
    });
}

// S10: the wolf man hands over his cross; the parade goes on.
void crossFromMan(StageLayer& l, Walker& w) {
    // There is no startScene, zoom or delay here: flag, item and hiding all happen within the tap,
    // and the other walkers are left alone.
    l.flags.hasJujika = true;
    l.giveItem("juujika");
    hideWalker(w);
}

// S11: the middle-aged man and the heroine greet each other.
void greeting(StageLayer& l) {
    StageLayer* p = &l;
    l.zoomIn();
    l.startScene();
    l.motions().cycle(l.group(key::ossan), "", kGreetingEvery, l.group(key::ossan).onePass(std::string("ossan_nomal_tap")),
                      std::string("ossan_nomal_tap"));
    // Her three pictures at 1000 each fill the 3000 until kGreetingDoneAt, so a longer list would
    // be cut off when the scene ends. No flag is set, so the greeting stays available until the
    // wolf man has been met.
    const Names her = l.flags.isWitch ? Names{"majo_aisatu_1", "majo_aisatu_2", "majo_aisatu_1"}
                                      : Names{"n_aisatu_1", "n_aisatu_2", "n_aisatu_1"};
    l.motions().cycle(l.group(key::kanojo), "", kGreetingEvery, l.group(key::kanojo).onePass(her), her);
    l.at(timer::bowSound, kBowSoundAt, [p] { p->motions().se("se/11musubu.mp3"); });
    l.shadowAt(key::kanojoShadow, key::kanojo, "majo_aisatu_1");
    l.shadowAt(key::charaShadow, key::ossan, "ossan_nomal_tap1");
    l.at("", kGreetingDoneAt, [p] {
        p->zoomOut();
        p->group(key::ossan).hide();
        p->group(key::charaShadow).hide();
        p->endScene();
    });
}

// S12: the mummy flinches and walks on.
void mummyFlinches(StageLayer& l, Walker& w) {
    l.motions().se("se/106kiduku.mp3");
    // Only the frames are exchanged; the walk timer is left running, so the mummy keeps moving.
    l.parade().walkFrames(w, "mammy_ni_rousoku_clear1", "mammy_ni_rousoku_clear2");
}

} // namespace

void tapWalkingChara(StageLayer& l, Walker& w) {
    // As a std::string the name is compared by its text in the tests below.
    const std::string name = w.type->name;
    const Flags& f = l.flags;
    if (name == key::majo && !f.isWitch) return witchSpell(l);
    if (name == key::jason && !f.hasAx) return axeFromJason(l, w);
    if (name == key::monster && !f.hasKey) return keyFromMonster(l, w);
    if (name == key::matchGirl && !f.hasMacci) return matchFromGirl(l);
    // The middle-aged man has three states: before the wolf man is met he greets, after that he
    // gives the cross, and once hasJujika is set neither line matches and the tap does nothing.
    if (name == key::ossan && f.metWolfMan && !f.hasJujika) return crossFromMan(l, w);
    if (name == key::ossan && !f.metWolfMan) return greeting(l);
    if (name == key::kareshi) return mummyFlinches(l, w);
}

} // namespace game::halloween
