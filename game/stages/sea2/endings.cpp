// The five endings of the beach: three end in a skeleton over the stage, two in
// frames of the stage's own pictures. Only the first one started in a visit
// plays, and it voids the pending 24-second check, so no second ending can
// follow it.
#include "engine/core/engine.h"
#include "game/app.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/stages/sea2/sea2_scene.h"
#include "game/stages/sea2/stage_layer.h"
#include "game/stages/sea2/timings.h"

namespace game::sea2 {

namespace {

constexpr const char* kHeroine = "彼女の行動";
constexpr const char* kHeroineRun = "彼女が走る";

// The ending skeletons, in the order they are built into the front layer.
struct EndingSkeleton {
    // Key in skeletons_ and the name under which the visit knows the skeleton.
    const char* object;
    // Animation picked from the shared hamabe files when the skeleton is loaded.
    const char* animation;
};
const EndingSkeleton kSkeletons[] = {{"dolphinEnd", "dolphin_end"}, {"takoEnd", "tako_end"}, {"sharkEnd", "shark_end"}};

} // namespace

// Loads the three skeletons ahead of time, so that an ending only has to start one. The scene's
// front layer must exist by then, as the skeleton groups go into it.
void StageLayer::makeSkeletons() {
    auto front = scene_.frontLayer();
    for (const auto& s : kSkeletons) {
        auto skelo = SkeloHelper::loadSkeleton("skelo_data/hamabe", "hamabe.atlas", "hamabe.json", kit::CENTER_X,
                                               kit::CENTER_Y, 1, s.animation);
        front->insert(skelo->group());
        m_.visit().addSkeleton(s.object, skelo);
        skeletons_[s.object] = skelo;
    }
    // dolphinEnd does not stop the background itself; it scrolls on until the animation sends
    // "stop_bg".
    kit::onSkeletonEvent(skeletons_.at("dolphinEnd"), m_.visit(), "stop_bg", [this] { beach_.stopBg(); });
}

// Only the three skeleton endings take the completion callback; the two picture endings ignore it
// and open the result themselves. The same three keys are the ones that Sea2Scene::replay accepts.
void StageLayer::addEndings() {
    showAnim["イルカエンド"] = [this](std::function<void()> done) { dolphinEnd(std::move(done)); };
    showAnim["ふぐを捕まえる"] = [this](std::function<void()>) { pufferEnd(); };
    showAnim["タコを捕まえる"] = [this](std::function<void()> done) { octopusEnd(std::move(done)); };
    showAnim["子どもたち登場"] = [this](std::function<void()>) { childrenEnd(); };
    showAnim["サメが怒る"] = [this](std::function<void()> done) { sharkEnd(std::move(done)); };
}

// Returns false when an ending is already under way, and the caller must then leave without
// touching anything. The stored name also makes the taps on the fish, the puffer, the boat and the
// dolphin return early.
bool StageLayer::beginEnding(const std::string& step) {
    if (ending_) return false;
    ending_ = step;
    m_.visit().cancelTimer("バナナボート登場");
    return true;
}

// The skeleton's "end" stops it and runs the completion, or else opens the
// result overlay.
void StageLayer::startSkeleton(const SkeloAnimationPtr& skelo, std::function<void()> onComplete, const char* result) {
    // The listener holds the skeleton weakly, so that it does not keep alive the very object it
    // listens to.
    std::weak_ptr<SkeloAnimation> weak = skelo;
    std::string text = result;
    // Registered before the start so that "end" cannot be missed. In play the callback is empty:
    // tapBoyfriend passes {} and the dolphin ending opens "clear". A replay passes a callback that
    // hides the overlay, and no result opens.
    kit::onSkeletonEvent(skelo, m_.visit(), "end", [this, weak, done = std::move(onComplete), text] {
        if (auto s = weak.lock()) s->stopAnimation();
        if (done)
            done();
        else
            scene_.openResult(text);
    });
    skelo->startAnimation();
}

void StageLayer::dolphinEnd(std::function<void()> onComplete) {
    if (!beginEnding("イルカエンド")) return;
    // The picture cycles of the ride and of the boyfriend's run stop before their groups are
    // hidden, so that no later frame touches those groups.
    m_.visit().cancelTimer("イルカに乗った彼女");
    m_.visit().cancelTimer("彼氏が走る");
    group(kHeroine).hide();
    group("彼氏の行動").hide();
    disableTap();
    startSkeleton(skeletons_.at("dolphinEnd"), std::move(onComplete), "clear");
}

void StageLayer::pufferEnd() {
    if (!beginEnding("ふぐを捕まえる")) return;
    // The first three pictures follow each other evenly, at 0, kPufferStep and 2 * kPufferStep;
    // the poison and the result have times of their own.
    steps({
        {"引っ掛ける", 0,
         [this] {
             disableTap();
             beach_.stopBg();
             // Without this the next frame of the run would replace the fishing picture shown
             // below.
             m_.visit().cancelTimer(kHeroineRun);
             moveBoyfriend(kBoyfriendAway, kBoyfriendMove, "彼氏が去る");
             groups_.show(kHeroine, "fishing_1_hipparu");
         }},
        {"釣り上げる", kPufferStep, [this] { groups_.show(kHeroine, "fishing_2_hugu_tureta"); }},
        {"手元にふぐが来る", 2 * kPufferStep, [this] { groups_.show(kHeroine, "fishing_3_hugu_sasareta"); }},
        {"毒がかかる", kPoison,
         [this] { m_.cycle(group(kHeroine), "", kPoisonFrames, kPoisonPictures, std::string("fishing_4_doku")); }},
        {"ゲームオーバー", kPufferOver, [this] { scene_.openResult("miss"); }},
    });
}

void StageLayer::octopusEnd(std::function<void()> onComplete) {
    if (!beginEnding("タコを捕まえる")) return;
    steps({
        {"彼氏が走り去る", 0,
         [this] {
             disableTap();
             auto boyfriend = groups_.object("彼氏の行動");
             // The target is relative to where he stands now, so he runs off to the right from any
             // place.
             moveBoyfriend(boyfriend->x + kBoyfriendBack, kOctopusRunAway, {}, eng::easing::inQuad);
             beach_.stayChara();
         }},
        {"タコを釣り上げるアニメ", kOctopusAnim,
         [this, done = std::move(onComplete)] {
             // The heroine keeps running while he flees; only now does she give way to the
             // skeleton.
             m_.visit().cancelTimer(kHeroineRun);
             group(kHeroine).hide();
             beach_.stopBg();
             // done is const inside this lambda, so it is copied here, not moved.
             startSkeleton(skeletons_.at("takoEnd"), done, "miss");
         }},
    });
}

// Two clocks run here: the children's walk, whose end brings the collision, and the timed steps.
// kChildrenCrash has to fall after the walk's end, or the collision pictures would replace the
// apology and the crying.
void StageLayer::childrenEnd() {
    if (!beginEnding("子どもたち登場")) return;
    auto children = groups_.object("子どもたち");
    steps({
        {"子どもたちが出現", 0,
         [this, children] {
             groups_.show("子どもたち", "nomal_suna_oshiro");
             children->x = kEnterX;
             m_.to(children, {.x = 0, .time = kChildrenWalk, .onComplete = [this](eng::Ref<eng::DisplayObject>) {
                                  m_.visit().cancelTimer(kHeroineRun);
                                  moveBoyfriend(kBoyfriendAway, kBoyfriendMove);
                                  groups_.show("子どもたち", "1_oshiro_kowareta");
                                  auto heroine = groups_.object(kHeroine);
                                  // Clears whatever offset she has, so the collision picture
                                  // appears at its laid-out place.
                                  heroine->x = heroine->y = 0;
                                  groups_.show(kHeroine, "1_bikkuri");
                                  beach_.stopBg();
                              }});
         }},
        {"衝突後", kChildrenCrash,
         [this] {
             // Up to this step taps still arrive, and ending_ is what keeps another ending from
             // starting.
             disableTap();
             m_.cycle(group(kHeroine), "", kSorryFrames, kSorryPictures, std::string("2_ayamaru"));
             m_.cycle(group("子どもたち"), "", kCryFrames, kCryPictures, std::string("2_oonaki"));
         }},
        {"城の復旧作業", kChildrenRepair,
         [this] { m_.cycle(group(kHeroine), "", kSorryFrames, kRepairPictures, std::string("3_shiro_syuuri")); }},
        {"ゲームオーバー", kChildrenOver, [this] { scene_.openResult("miss"); }},
    });
}

// The heroine, the shark and its bubble are hidden before the skeleton starts, so they do not show
// beside it.
void StageLayer::sharkEnd(std::function<void()> onComplete) {
    if (!beginEnding("サメが怒る")) return;
    disableTap();
    group(kHeroine).hide();
    group("サメ").hide();
    group("サメ吹き出し").hide();
    startSkeleton(skeletons_.at("sharkEnd"), std::move(onComplete), "miss");
}

} // namespace game::sea2
