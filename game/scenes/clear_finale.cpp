/*
 * Plays the closing animations and then leads through a chain of popups, or replays a single
 * animation as an overlay. Each visit builds its layers and animations in the "will" phase of show
 * and starts playback in "did"; hide stops the animations in "will" and removes the layers in
 * "did". Playback moves on through the animations' completion events. Callbacks that reach back
 * into the scene pass through guard, which ties them to the flag in visit_, so one that arrives
 * after the visit has ended does nothing.
 */
#include "game/scenes/clear_finale.h"

#include "engine/scene/scene_manager.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/scenes/stage_scene.h"
#include "game/shell/return_true.h"
#include "game/views/enquete_popup.h"
#include "game/views/review_popup.h"
#include "game/views/share_popup.h"
#include "game/views/stage_kit.h"

#include <utility>

namespace game {

namespace {

// The sound of each skeleton event of the normal end.
constexpr std::pair<const char*, const char*> kEventSounds[] = {
    {"ojigi", "11musubu"},          {"jump", "106kiduku"}, {"buruzou_cheer", "69noboru"},
    {"zurizuri", "69noboru"},       {"kiss", "134rope"},   {"heart", "128horeru2"},
    {"after_kiss", "142end_people_cheer"}, {"shutter", "141end_shutter"},
};

SkeloAnimationPtr loadEnd(const std::string& folder, const std::string& first) {
    SkeloOptions o;
    o.dataDir = "skelo_data/end_anim/" + folder;
    o.atlasFile = "skeleton.atlas";
    o.jsonFile = "skeleton.json";
    o.animation = first;
    return SkeloHelper::load(o);
}

void playMusic(const char* file) {
    auto& a = app();
    a.sound.playBgm(a.settings.AudioDir + file);
}

} // namespace

ClearFinaleScene::ClearFinaleScene(RoadPtr road) : road_(std::move(road)) {}

ClearFinaleScene::~ClearFinaleScene() { *visit_ = false; }

std::function<void()> ClearFinaleScene::guard(std::function<void()> fn) {
    // The callback holds the flag weakly and is dead in two cases: the flag is gone because a new
    // visit replaced it, or it still exists but was set to false by hide or the destructor.
    // Capturing this directly would leave a late popup or animation callback working on removed
    // views.
    std::weak_ptr<bool> visit = visit_;
    return [visit, fn = std::move(fn)] {
        if (auto v = visit.lock(); v && *v) fn();
    };
}

void ClearFinaleScene::show(const eng::SceneEvent& e) {
    if (e.phase == "will") {
        *visit_ = false;
        visit_ = std::make_shared<bool>(true);
        // Reset for each visit, otherwise a second replay could not close itself.
        replayEnded_ = false;
        createEndAnim();
        // Made after the animation layer, so the skip button lies above the animations.
        frontLayer_ = app().engine().display().newGroup(view());
        skipBtn_.emplace(SkipBtn::create(frontLayer_));
        return;
    }
    if (e.phase != "did") return;
    // Both interstitial switches go off for the length of the visit and are turned on again in the
    // "will" phase of hide; keep the two places in step.
    road_->resumeInterstitial(false);
    road_->idleInterstitial(false);
    const auto& p = e.params;
    if (p.is_object() && p.value("showAnimOnly", false)) {
        showOnlyAnim(p.value("animId", std::string()));
    } else {
        // Parameters that are not an object, or that lack endType, start the normal end.
        start(p.is_object() ? p.value("endType", std::string("normal")) : std::string("normal"));
    }
}

void ClearFinaleScene::createEndAnim() {
    auto& a = app();
    animLayer_ = a.engine().display().newGroup(view());
    animLayer_->name = "animLayer";
    auto normal = loadEnd("normal_end", "ending");
    auto trueEnd = loadEnd("true_end", "true_ending");
    animLayer_->insert(normal->group());
    animLayer_->insert(trueEnd->group());  // above the normal end
    // Speeds up both animations in the simulator only: at a factor of 20, a 60-second animation
    // takes 3 seconds.
    if (a.buildFlags.isDebug && a.platform().info().isSimulator) {
        normal->state().timeScale = kDebugSpeed;
        trueEnd->state().timeScale = kDebugSpeed;
    }
    // Only the normal end gets the sound listeners; the other animation plays over its music
    // alone.
    listenForSounds(*normal);
    anims_["normal"] = normal;
    anims_["true"] = trueEnd;
}

void ClearFinaleScene::listenForSounds(SkeloAnimation& anim) {
    for (auto [event, sound] : kEventSounds) {
        // For example, the event "jump" plays "se/106kiduku.mp3" below AudioDir.
        std::string file = app().settings.AudioDir + "se/" + sound + ".mp3";
        anim.addEventListener(event, [file](eng::skel::TrackEntry&, const eng::skel::Event*) { app().sound.playOnce(file); });
    }
    anim.addEventListener("after_shutter", [](eng::skel::TrackEntry&, const eng::skel::Event*) {
        app().sound.stopBgm(kShutterFade);
    });
}

void ClearFinaleScene::start(const std::string& endType) {
    // Any value other than "true" counts as "normal", so the later comparisons have two cases to
    // deal with.
    endType_ = endType == "true" ? "true" : "normal";
    auto normal = normalEndAnim(), trueEnd = trueEndAnim();
    if (!normal || !trueEnd) return;
    const bool isTrue = endType_ == "true";
    // The listeners are stored in the animations themselves. A shared pointer to its own animation
    // inside a listener would keep that animation alive forever, so they hold weak ones and lock
    // them when an event comes.
    std::weak_ptr<SkeloAnimation> weakNormal = normal, weakTrue = trueEnd;
    auto review = guard([this] { showReview(); });
    normal->addEventListener("the_end", [](eng::skel::TrackEntry&, const eng::skel::Event*) { playMusic(kOrgelMusic); });
    normal->addEventListener("onComplete", [weakNormal, weakTrue, isTrue, review](eng::skel::TrackEntry& entry,
                                                                                const eng::skel::Event*) {
        auto n = weakNormal.lock();
        if (!n) return;
        // Both ends begin with "ending". When it completes, the normal end goes on to "the_end",
        // whose completion comes back to this same listener and opens the popups; the true end
        // hands over to the other animation, whose own listener opens them.
        if (entry.animationName() == "ending") {
            n->stopAnimation();
            if (!isTrue) return n->changeAnimation("the_end", false);
            if (auto t = weakTrue.lock()) t->changeAnimation("true_ending", false);
            playMusic(kOrgelMusic);
        } else if (entry.animationName() == "the_end") {
            n->stopAnimation();
            review();
        }
    });
    trueEnd->addEventListener("onComplete", [weakTrue, review](eng::skel::TrackEntry& entry, const eng::skel::Event*) {
        if (entry.animationName() != "true_ending") return;
        if (auto t = weakTrue.lock()) t->stopAnimation();
        review();
    });
    normal->changeAnimation("ending", false);
    playMusic(kEndMusic);
}

void ClearFinaleScene::showOnlyAnim(const std::string& animName) {
    auto end = guard([this] { endReplay(); });
    // Shown before the animation is looked up, and given the same end callback as the completion
    // listener, so skipping and playing to the finish close the replay in the same way.
    if (skipBtn_) skipBtn_->show(std::nullopt, end);
    auto anim = animName == kTrueEnd ? trueEndAnim() : animName == kNormalEnd ? normalEndAnim() : nullptr;
    if (!anim) return end();  // nothing to replay: back at once
    const std::string first = animName == kTrueEnd ? "true_ending" : "ending";
    std::weak_ptr<SkeloAnimation> weak = anim;
    anim->addEventListener("onComplete", [weak, first, end](eng::skel::TrackEntry& entry, const eng::skel::Event*) {
        if (entry.animationName() != first) return;
        if (auto a = weak.lock()) a->stopAnimation();
        end();
    });
    anim->changeAnimation(first, false);
    playMusic(animName == kTrueEnd ? kOrgelMusic : kEndMusic);
}

void ClearFinaleScene::endReplay() {
    // A skip and a completion can both arrive in one visit; only the first may ask the manager to
    // hide the overlay.
    if (replayEnded_) return;
    replayEnded_ = true;
    if (isOverlay() && manager()) manager()->hideOverlay();
}

void ClearFinaleScene::trueEndKaihoPopup(std::function<void()> onComplete) {
    if (endType_ == "true") {
        if (onComplete) onComplete();
        return;
    }
    auto& a = app();
    const auto& s = a.settings;
    auto notice = a.engine().display().newGroup(animLayer_);
    notice->name = "TrueEndNotice";
    blockTouches(notice);
    newImage(notice, s.ImgDir + "ui/clear/kokuchi/bg.jpg", s.CENTER_X, s.CENTER_Y);
    auto ok = loadPositioned("ui/clear/kokuchi/ok.png", notice);
    eng::Ref<eng::Group> self = notice;
    ok->addTapListener([self, onComplete](const eng::TapEvent&) {
        auto n = self.get();
        if (!n) return true;
        kit::playButtonSound();
        // The notice is removed before the next step runs, so the following popup does not open
        // beside it. If the notice is already gone, the tap has returned above and onComplete is
        // not called again.
        n->removeSelf();
        if (onComplete) onComplete();
        return true;
    });
}

void ClearFinaleScene::showReview() {
    RoadPtr road = road_;
    const std::string endType = endType_;
    // The chain is built from its end, since each popup needs its successor as a callback: share
    // runs notice, notice runs survey, survey runs review. Each link is guarded, so leaving the
    // scene midway breaks the chain.
    auto review = guard([this, road, endType] { ReviewPopup::create(road, animLayer_, {}, endType); });
    auto survey = guard([this, review] { EnquetePopup::create(animLayer_, review); });
    auto notice = guard([this, survey] { trueEndKaihoPopup(survey); });
    SharePopup::create(animLayer_, endType_, notice);
}

void ClearFinaleScene::hide(const eng::SceneEvent& e) {
    if (e.phase == "will") {
        road_->resumeInterstitial(true);
        road_->idleInterstitial(true);
        stopAnims();
        return;
    }
    if (e.phase != "did") return;
    *visit_ = false;
    // A parent that is null or not a ResumableScene yields null from the cast and is skipped.
    if (auto* parent = dynamic_cast<ResumableScene*>(e.parent)) parent->resumeScene();
    removeViews();
}

void ClearFinaleScene::stopAnims() {
    for (auto& [key, anim] : anims_) {
        anim->stopAnimation();
        if (auto g = anim->group().get()) g->removeSelf();
    }
    // Drops the scene's ownership, after which normalEndAnim and trueEndAnim return null until the
    // next show.
    anims_.clear();
}

void ClearFinaleScene::removeViews() {
    if (auto g = animLayer_.get()) g->removeSelf();
    if (auto g = frontLayer_.get()) g->removeSelf();
    animLayer_.reset();
    frontLayer_.reset();
    skipBtn_.reset();
}

} // namespace game
