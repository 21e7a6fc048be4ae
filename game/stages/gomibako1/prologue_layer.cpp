/*
 * Runs the prologue as three overlapping sequences on one visit's timers: two passing beauties
 * from showBijo and the main story from mainSequence. Underneath, named cycles keep the figures
 * moving, and the sequences pause, resume or cancel them by name whenever a figure needs another
 * picture. The talk sound's channel is shared in the same way. Both the natural end and the skip
 * fade to black and meet in stageUp, which hands over to the stage once.
 */
#include "game/stages/gomibako1/prologue_layer.h"

#include "engine/anim/easing.h"
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/scenes/stage_frame.h"
#include "game/views/stage_kit.h"

#include <stdexcept>

namespace game::gomibako1 {

namespace {

using Names = std::vector<std::string>;
constexpr double W = Settings::W;

// Back to front.
const std::vector<ImageSetEntry>& prologueSettings() {
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"1/bg_sky.png"}, .name = "背景1"},
        ImageSet{.images = {"1/bg.png"}, .name = "背景2"},
        ImageSet{.images = {"1/bg_kumo.png"}, .name = "雲"},
        ImageSet{.images = {"1/bg_kumo.png"}, .name = "雲2"},
        ImageSet{.images = {"1/buruzou"}, .name = "ぶるぞう"},
        ImageSet{.images = {"1/kanojo"}, .name = "彼女"},
        ImageSet{.images = {"1/kareshi"}, .name = "彼氏"},
        ImageSet{.images = {"1/bijo_1"}, .name = "美女1"},
        ImageSet{.images = {"1/bijo_2"}, .name = "美女2"},
        ImageSet{.images = {"1/bijo_3"}, .name = "美女3"},
        ImageSet{.images = {"1/bijo_3"}, .name = "キラキラ"},
        ImageSet{.images = {"1/hanashi_1.png", "1/hanashi_2.png"}, .name = "わいわい"},
        ImageSet{.images = {"1/kareshi"}, .name = "ハート", .hide = true},
    };
    return list;
}

} // namespace

PrologueLayer::PrologueLayer(StageFrame& scene, StageVisit& visit) : scene_(scene), m_(visit) {
    layer_ = scene.addLayer("prologueLayer");
    layer_->isVisible = false;
    groups_ = ExImage::createGroups(prologueSettings(), layer_);
    for (auto key : {"彼女", "彼氏", "ぶるぞう"}) group(key).show("normal");
    // A group's x is an offset from where its pictures belong, so W or -W puts a beauty one screen
    // width to the right or left, and 0 brings her to her own place.
    group("美女1")->x = W;
    group("美女2")->x = -W;
    group("美女3")->x = W;
    group("キラキラ")->x = W;
    // The second cloud starts one screen to the right of the first, the gap moveKumo relies on.
    group("雲2")->x += W;
    if (auto dere = group("彼氏")["deredere_normal"]) dere->y += 30;
}

ExImage& PrologueLayer::group(const std::string& key) {
    auto it = groups_.find(key);
    // A misspelt key stops here with its name, whereas an unknown picture within a group is
    // something the callers test for.
    if (it == groups_.end()) throw std::logic_error("gomibako1: no prologue group " + key);
    return it->second.image();
}

void PrologueLayer::remove() {
    if (layer_) layer_->removeSelf();
    // Emptying the reference makes a second remove() do nothing.
    layer_ = {};
}

void PrologueLayer::showAnimation(std::function<void()> onEnd) {
    onEnd_ = std::move(onEnd);
    m_.bgm("bgm/15dounyu1.mp3");
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = false;
    layer_->isVisible = true;
    startCycles();
    talk_ = m_.se("se/129hanasu.mp3", {.loops = -1});
    moveKumo();
    // The reactions of the boyfriend must not overlap, as they share timers and the talk channel.
    // The first beauty occupies him from 5000 to 10000 ms, the second from 13000 to 18000, and the
    // third, in mainSequence, from 22000 on.
    showBijo(0, "美女1", -W);
    showBijo(8000, "美女2", W);
    timer::performAbsoluteSequentially(mainSequence(), m_.visit().timers());
    scene_.showPrologueSkip([this] { skip(); });
}

void PrologueLayer::startCycles() {
    m_.cycle(group("わいわい"), "わいわいが点滅", 550, 0, Names{"hanashi_1", "hanashi_2"});
    m_.cycle(group("彼氏"), "彼氏がわいわい", 550, 0, Names{"normal", "normal_2"});
    m_.cycle(group("彼女"), "彼女がわいわい", 550, 0, Names{"normal", "normal_2"});
    m_.cycle(group("ぶるぞう"), "ぶるぞう寝てる", 800, 0, Names{"normal", "normal_2"});
    m_.cycle(group("キラキラ"), "キラキラする", 500, 0, Names{"kirakira_1", "kirakira_2"});
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        // The number keeps the three timers apart; the main story later pauses number 3 alone.
        m_.cycle(group("美女" + n), "美女がうろうろする" + n, 600, 0, Names{"aruku", "aruku_2"});
    }
}

// The two copies of the cloud scroll left together and jump back when the second arrives.
void PrologueLayer::moveKumo() {
    // With the clouds at 0 and W, both move by -W to -W and 0, then jump back to 0 and W. The jump
    // is not seen, because the first lands exactly where its copy was. Both tweens last equally
    // long, so one callback serves the two and starts the next round.
    auto a = group("雲").group(), b = group("雲2").group();
    m_.to(a, {.x = a->x - W, .time = kKumoMoveTime});
    m_.to(b, {.x = b->x - W, .time = kKumoMoveTime, .onComplete = [this, a, b](eng::Ref<eng::DisplayObject>) {
                  if (!a || !b) return;
                  a->x += W;
                  b->x += W;
                  moveKumo();
              }});
}

void PrologueLayer::heartsAt(std::vector<std::string> names) {
    // Both heart pairs run under one timer name, so a pause or cancel by that name reaches
    // whichever pair is beating.
    m_.cycle(group("ハート"), "デレデレハート", 300, 0, std::move(names));
}

void PrologueLayer::showBijo(double delay, const std::string& bijo, double endedX) {
    // Keeps the names of the two runs apart, since the second is scheduled while the first still
    // plays. The cast gives "8000", where to_string on the double would give "8000.000000".
    const std::string d = std::to_string(static_cast<int>(delay));
    ExImage* beauty = &group(bijo);
    ExImage* boyfriend = &group("彼氏");
    const std::vector<Step> steps = {
        {"美女が歩いてくる" + d, delay, [this, beauty, endedX, d] {
             m_.walk(beauty->group(), endedX, 10000);
             m_.visit().after("音がなるまで" + d, 4000, [this](const eng::TimerEvent&) { m_.se("se/50bijo.mp3"); });
         }},
        {"彼氏が反応する" + d, 5000, [this, boyfriend] {
             // The flicker is paused before its group is hidden, or its next tick would show the
             // group again. Pausing, here and for the talk sound, lets the last step carry on with
             // the same timer and channel.
             m_.pauseTimer("わいわいが点滅");
             group("わいわい").hide();
             m_.se("se/128horeru2.mp3");
             Motions::pauseChannel(talk_);
             m_.pauseTimer("彼氏がわいわい");
             boyfriend->show("deredere_normal");
             (*boyfriend)->y = -20;
             m_.loop(boyfriend->group(), {.y = -100, .time = 400});
             m_.loop(boyfriend->group(), {.y = -50, .time = 300, .delay = 2000, .iterations = 2});
             heartsAt({"deredere_heart", "deredere_heart_2"});
         }},
        {"彼女が怒る" + d, 800, [this] {
             m_.pauseTimer("彼女がわいわい");
             group("彼女").show("niramu");
         }},
        {"彼氏、彼女がもとに戻る" + d, 4200, [this, boyfriend] {
             (*boyfriend)->y = 0;
             // No normal picture is set back by hand: the resumed cycles replace the reaction
             // pictures, and show the chat bubbles again, at their next tick. The hearts are
             // cancelled instead, because the next reaction starts them anew.
             m_.resumeTimer("わいわいが点滅");
             Motions::resumeChannel(talk_);
             m_.resumeTimer("彼氏がわいわい");
             m_.resumeTimer("彼女がわいわい");
             m_.visit().cancelTimer("デレデレハート");
             group("ハート").hide();
         }},
    };
    timer::performSequentially(steps, m_.visit().timers());
}

// The story that sets the prologue's length. The waits follow one another: 15000 + 5000 + 2000 +
// 800 + 1200 + 2000 + 2000 + 1000 + 2000 + 2400 + 1300 + 700 + 1000 = 36400 ms until finish(). The
// pointers lead into groups_, so this object has to outlive the steps.
std::vector<Step> PrologueLayer::mainSequence() {
    ExImage* heroine = &group("彼女");
    ExImage* boyfriend = &group("彼氏");
    ExImage* beauty = &group("美女3");
    ExImage* dog = &group("ぶるぞう");
    return {
        {"美女3が歩いてくる", 15000, [this, beauty] {
             m_.walk(beauty->group(), -150, 8000);
             // The sparkles start at the same x as the beauty and get the same target and time,
             // which keeps them on her.
             m_.to(group("キラキラ").group(), {.x = -150, .time = 8000});
         }},
        {"美女3が歩いてくる", 5000, [this] { m_.se("se/105horeru.mp3"); }},
        {"彼氏が反応する", 2000, [this, boyfriend] {
             m_.pauseTimer("わいわいが点滅");
             group("わいわい").hide();
             Motions::pauseChannel(talk_);
             m_.pauseTimer("彼氏がわいわい");
             heartsAt({"deredere_heart", "deredere_heart_2"});
             boyfriend->show("deredere_1");
             m_.se("se/111odoroita.mp3");
             m_.loop(boyfriend->group(), {.y = -100, .time = 300});
         }},
        {"彼女が睨む", 800, [this, heroine] {
             m_.pauseTimer("デレデレハート");
             heroine->show("niramu");
         }},
        {"彼氏駆け寄る", 1200, [this, heroine, boyfriend, beauty] {
             heartsAt({"heart_1", "heart_2"});
             boyfriend->show("deredere_2");
             m_.se("se/140run.mp3");
             m_.every("彼氏がデレデレしている", 1000, [this, boyfriend](int) {
                 RandomSource& random = app().random;
                 // Hops on a draw of 1, so he stands still in the other seconds; the second draw
                 // sets how often the hop repeats.
                 if (random.between(1, 3) != 1) return;
                 const int times = random.between(1, 2);
                 m_.loop(boyfriend->group(), {.y = -10, .time = 300, .iterations = times});
             });
             // The chat cycle resumed after the second beauty has to stop before okoru_1 is shown,
             // or it would bring the normal pictures back.
             m_.pauseTimer("彼女がわいわい");
             heroine->show("okoru_1");
             m_.later(2000, [heroine] { heroine->show("okoru_2"); });
             m_.visit().cancelTimer("キラキラする");
             group("キラキラ").hide();
             (*beauty)->x = 0;
             m_.pauseTimer("美女がうろうろする3");
             beauty->show("komaru");
             m_.later(2000, [beauty] { beauty->show("komaru_2"); });
         }},
        {"彼女が怒りで震える", 2000, [this, heroine] {
             m_.se("se/106kiduku.mp3");
             m_.shake(heroine->group(), 50, 3);
         }},
        {"彼女が怒る", 2000, [this, heroine] {
             m_.every("彼女が怒る音", 400, [this](int) { m_.se("se/127okoru.mp3"); }, 5);
             // Lasts 14 x 200 = 2800 ms, past the next step but over before the apology 3000 ms
             // later, which cycles the same group.
             m_.cycle(*heroine, "", 200, 14, Names{"okoru_3a", "okoru_3b"});
         }},
        {"彼氏ビビる", 1000, [this, boyfriend] {
             m_.visit().cancelTimer("デレデレハート");
             group("ハート").hide();
             boyfriend->show("deredere_4");
         }},
        {"彼女がめっちゃ謝る", 2000, [this, heroine, boyfriend, beauty] {
             m_.se("se/69noboru.mp3");
             (*heroine)->y = 200;
             // 8 x 300 = 2400 ms, just the wait before the heroine starts running.
             m_.cycle(*heroine, "", 300, 8, Names{"ayamaru_1", "ayamaru_2"});
             beauty->show("niga_warai");
             m_.se("se/42nigeru.mp3");
             (*boyfriend)->x = -200;
             boyfriend->show("nigeru");
             m_.to(boyfriend->group(), {.x = W + 100, .time = 700, .transition = eng::easing::inBack});
             // The flight moves x and this bounce moves y, so the two tweens on the group do not
             // disturb each other.
             m_.loop(boyfriend->group(), {.y = -10, .time = 50, .iterations = 0});
         }},
        {"追いかける", 2400, [this, heroine] {
             m_.se("se/42nigeru.mp3");
             m_.cycle(*heroine, "彼女が走る", 50, 0, Names{"hashiru_a", "hashiru_b"});
             m_.to(heroine->group(), {.x = W, .time = 700, .transition = eng::easing::inBack});
         }},
        {"ぶるぞう起きる", 1300, [this, dog] {
             // The sleeping cycle ends first, or it would put a sleeping picture over okiru.
             m_.visit().cancelTimer("ぶるぞう寝てる");
             m_.se("se/106kiduku.mp3");
             dog->show("okiru");
         }},
        {"ぶるぞう追いかける", 700, [this, dog] {
             dog->show("hashiru");
             m_.se("se/42nigeru.mp3");
             // The picture carries the run in x while its group bounces in y.
             if (auto run = (*dog)["hashiru"])
                 m_.to(run, {.x = W + 100, .time = 1000, .transition = eng::easing::inBack});
             m_.loop(dog->group(), {.y = -10, .time = 100, .iterations = 0});
         }},
        {"シーン遷移", 1000, [this] { finish(kEndFade); }},
    };
}

// The natural end: black in 500 ms, then the stage at once.
void PrologueLayer::finish(double fade) {
    // The sounds and timers go on under the fade and stop when it is done. The timers are
    // cancelled before stageUp(), because the stage's start sets timers of its own, which a later
    // cancel on the same visit would remove.
    app().animation.showFadeBlackFilter(layer_, fade, m_.guard([this] {
        Motions::stopChannel(talk_);
        m_.visit().cancelTimers();
        stageUp();
    }));
}

// The skip: everything of the prologue stops, then the same cover, slower.
void PrologueLayer::skip() {
    // Tweens and timers are cancelled before the fade is started, so the cancel cannot catch the
    // fade. Dropping the timers also drops the main sequence's own finish().
    app().engine().tweens().cancelAll();
    Motions::stopChannel(talk_);
    m_.visit().cancelTimers();
    app().animation.showFadeBlackFilter(layer_, kSkipFade, m_.guard([this] { stageUp(); }));
}

void PrologueLayer::stageUp() {
    // A skip pressed during the closing fade can bring a second call, which ends here.
    if (ended_) return;
    ended_ = true;
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = true;
    // Moved to a local first, so the callback stays alive through its own call and the member no
    // longer holds it.
    auto done = std::move(onEnd_);
    if (done) done();  // removes this layer, the cover with it, and shows the stage
}

} // namespace game::gomibako1
