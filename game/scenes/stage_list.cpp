/*
 * Runs the stage list: pages of stage cards, the buttons to other screens, running characters and
 * the adverts. Show "will" builds the views in stacking order, and show "did" starts the
 * characters' loops. Hide "will" stops tweens, timers and adverts while the views still exist, and
 * hide "did" removes the views. Views are filed by name in views_ and repeating work in timers_ or
 * under a tween tag, and those are what the two hide steps go through, so something new has to be
 * filed there to be cleaned up. A tapped card leads to a notice, the stage title or the download
 * popup.
 */
#include "game/scenes/stage_list.h"

#include "engine/anim/easing.h"
#include "engine/display/text.h"
#include "game/app.h"
#include "game/models/progress.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"
#include "game/scenes/stage_title.h"
#include "game/views/stage_select/dl_popup.h"
#include "game/views/stage_select/intro_popup.h"
#include "game/views/stage_select/stage_view.h"
#include "game/views/stage_select/uncleared_popup.h"

#include <cmath>

namespace game {

namespace {
constexpr const char* kBackgroundTag = "moveBackground";
constexpr const char* kButtonSound = "se/0button.mp3";

StageModel& stages() { return app().progress().stages(); }
} // namespace

// The stamp positions are loaded once for the scene and handed to each card built later.
StageListScene::StageListScene(RoadPtr road) : road_(std::move(road)), stamps_(StageView::loadStampPositions()) {}

void StageListScene::show(const eng::SceneEvent& e) {
    if (e.phase == "will") showWill();
    if (e.phase == "did") showDid();
}

void StageListScene::hide(const eng::SceneEvent& e) {
    if (e.phase == "will") hideWill();
    if (e.phase == "did") hideDid();
}

// A tween with no tag of its own gets the scene's name, the tag hideWill cancels. One started with
// another tag needs its own cancel there, as the background has.
eng::TweenHandle StageListScene::tween(eng::Ref<eng::DisplayObject> target, eng::TweenParams p) {
    if (p.tag.empty()) p.tag = name();
    return wrapped::to(target, std::move(p));
}

void StageListScene::playButton() {
    auto& a = app();
    a.sound.playOnce(a.settings.AudioDir + kButtonSound);
}

// The order matters: views added later lie above earlier ones, and the arrows have to be in views_
// before bobArrows reads them. The tap filter lies over the pages, buttons and characters, but
// under the debug button, the banner and the popup layer. The popup layer has to exist before the
// introduction opens in it.
void StageListScene::showWill() {
    road_->idleInterstitial(true);
    buildBackground();
    buildPages();
    buildButtons();
    buildCharacters();
    showAds();
    buildTapFilter();
    auto& a = app();
    a.sound.playBgm(a.settings.AudioDir + kMusic);
    buildDebugButton();
    turnTo(swipe_.currentPage(), true);
    bobArrows();
    auto banner = newImage(view(), a.settings.ImgDir + "ui/banner.jpg", a.settings.CENTER_X, a.settings.H - 50);
    keep("banner", banner);
    keep("cover", loadPositioned("ui/filter.png", view()));
    popupLayer_ = a.engine().display().newGroup(view());
    keep("popupLayer", popupLayer_);
    if (!a.progress().tutorial().isCleared(IntroPopup::kFlag)) openIntroduction();
    // The balloon appears when every stage is cleared but some ending is still locked.
    if (stages().isClearedAllStage() && !a.progress().endings().isUnlockedAllEnding()) buildBalloon();
}

void StageListScene::buildBackground() {
    auto& a = app();
    const auto& s = a.settings;
    auto layer = a.engine().display().newGroup(view());
    newImage(layer, s.ImgDir + "ui/stage_select/bg_2.png", 0, s.CENTER_Y);
    // The second picture stands 2 * W to the right of the first. With W at 640 that equals the
    // 1280 the layer travels, so the jump back to x = 0 puts the second picture's place under the
    // first and the loop has no visible seam.
    newImage(layer, s.ImgDir + "ui/stage_select/bg_2.png", 2 * s.W, s.CENTER_Y);
    keep("background", layer);
    eng::Ref<eng::Group> ref = layer;
    // The function restarts itself after each run of 12 seconds. It holds itself by weak_ptr,
    // because a shared_ptr inside its own closure would be a cycle that is not freed. The strong
    // reference lies in the layer's data, so the loop ends with the layer.
    auto run = std::make_shared<std::function<void()>>();
    *run = [ref, weakRun = std::weak_ptr<std::function<void()>>(run)] {
        auto g = ref.get();
        if (!g) return;
        g->x = 0;
        eng::TweenParams p;
        p.x = -1280;
        p.time = 12000;
        p.tag = kBackgroundTag;
        p.onComplete = [weakRun](eng::Ref<eng::DisplayObject>) {
            if (auto r = weakRun.lock()) (*r)();
        };
        wrapped::to(ref, std::move(p));
    };
    layer->data().set("loop", run);  // the loop lives as long as the layer
    (*run)();
}

void StageListScene::buildPages() {
    auto& a = app();
    const auto& s = a.settings;
    const auto& list = stages().getList();
    // Rounds up, so one stage more than a full page opens a new page. An empty list gives 0 pages.
    const int pages = static_cast<int>((list.size() + kPerPage - 1) / kPerPage);
    int current = 1;
    // The page stored by cardAction comes first, so a player returning from a stage finds the page
    // they left. Without one, the page of the last unlocked stage is taken, or page 1 when none is
    // unlocked.
    const auto& remembered = road_->composer().getVariable(kPageVariable);
    if (remembered.is_number_integer()) {
        current = remembered.get<int>();
    } else {
        Stage* last = stages().getLastUnlockedStage();
        current = last ? pageOf(last->order) : 1;
    }
    pageView_ = a.engine().display().newGroup(view());
    keep("pageView", pageView_);
    // The swipe makes the page groups, so this has to come before the cards, which are put into
    // them.
    keep("scrollView", swipe_.create(pageView_, pages, current, {s.CENTER_Y - 75, 650, 29}));
    keep("indicator", loadPositioned("ui/stage_select/page1.png", pageView_));
    buildArrows(pageView_);
    for (Stage* stage : list) buildCard(*stage);
}

void StageListScene::buildArrows(eng::Ref<eng::Group> parent) {
    auto next = loadPositioned("ui/stage_select/next.png", parent);
    auto back = loadPositioned("ui/stage_select/back.png", parent);
    next->addTapListener([this](const eng::TapEvent&) {
        playButton();
        turnTo(swipe_.currentPage() + 1);
        return true;
    });
    back->addTapListener([this](const eng::TapEvent&) {
        playButton();
        turnTo(swipe_.currentPage() - 1);
        return true;
    });
    keep("next", next);
    keep("back", back);
}

void StageListScene::buildCard(Stage& stage) {
    int page = pageOf(stage.order);
    // Pages count from 1 and the groups from 0. A stage whose order falls outside the pages gets
    // no card, which also keeps the index below in range.
    if (page < 1 || page > swipe_.pageCount()) return;
    eng::Ref<eng::Group> pageGroup = swipe_.pages()[page - 1];
    auto card = StageView::create(stage, stamps_, pageGroup);
    // The listener keeps a bare pointer, so the stage has to outlive the card.
    Stage* s = &stage;
    card->addTouchListener([this, s, pageGroup](const eng::TouchEvent& e) {
        // A finger that moved kCardSlop or more sideways was turning the page, so the card does
        // nothing. Vertical movement is not looked at.
        if (e.phase != eng::TouchPhase::Ended || std::abs(e.x - e.xStart) >= kCardSlop) return true;
        // On the next frame, so that this touch's own tap cannot reach the popup it opens.
        timers_["card"] = wrapped::after(0, [this, s, pageGroup](const eng::TimerEvent&) {
            // The page may be gone by the next frame, and then the card has no view to act in.
            if (pageGroup) cardAction(*s);
        });
        return true;
    });
    // Takes the tap as well, so it does not go on to what lies under the card.
    card->addTapListener([](const eng::TapEvent&) { return true; });
    keep(card->name, card);
}

void StageListScene::cardAction(Stage& stage) {
    playButton();
    // The lock is tested before the download, so a locked stage gives the notice even when its
    // files are present.
    if (!stage.isUnlocked()) {
        UnclearedPopup::create(view(), stage, true);
        return;
    }
    if (stage.isDownloaded()) {
        road_->removeAd("footer");
        road_->removeAd("native_ads");
        // Stored before the scene changes, since hideDid resets the swipe and the page number with
        // it.
        road_->composer().setVariable(kPageVariable, swipe_.currentPage());
        road_->gotoScene("scenes.stage_title", {{"stage", stage.stageId}});
        return;
    }
    DlPopup::create(road_, view(), stage)->show();
}

void StageListScene::buildButtons() {
    auto jisya = loadPositioned("ui/stage_select/jisya.png", view());
    jisya->addTapListener([this](const eng::TapEvent&) {
        eng::SceneOptions o;
        o.isModal = true;
        // Opened by name through the road, not by CrossPromotionScene::open, so no close callback
        // is set.
        road_->showOverlay("scenes.menu.ads", o);
        playButton();
        return true;
    });
    auto collection = loadPositioned("ui/stage_select/collection.png", view());
    collection->addTapListener([this](const eng::TapEvent&) {
        road_->removeAd("footer");
        road_->removeAd("native_ads");
        road_->gotoScene("scenes.menu.collection");
        playButton();
        return true;
    });
    keep("jisya", jisya);
    keep("collection", collection);
}

void StageListScene::buildCharacters() {
    characters_ = ExImage::createGroups({std::string("ui/stage_select/self.png"),
                                         ImageSet{{"ui/stage_select/kareshi"}, "彼氏"},
                                         ImageSet{{"ui/stage_select/kanojo"}, "彼女"},
                                         ImageSet{{"ui/stage_select/buruzo"}, "ブルゾウ"}},
                                        view());
    // The objects are filed in views_ too, because hideDid removes views from there and merely
    // clears characters_.
    for (auto& [key, obj] : characters_) keep(key, obj.object());
}

void StageListScene::showAds() {
    road_->showAd("footer", StageSelectRoad::footerOption());
    road_->showAd("native_ads", StageSelectRoad::nativeAdsOption());
}

// An invisible cover over the scene that takes every touch and tap while it is hit-testable.
void StageListScene::buildTapFilter() {
    const auto& s = app().settings;
    filter_ = app().engine().display().newRect(view(), s.CENTER_X, s.CENTER_Y, s.W, s.H);
    filter_->name = "tapFilter";
    filter_->isVisible = false;
    // An invisible object gets touches only while it is hit-testable. This flag is thus the whole
    // switch: blockTaps sets it and tapsBlocked reads it, and the filter starts switched off.
    filter_->isHitTestable = false;
    filter_->addTouchListener([](const eng::TouchEvent&) { return true; });
    filter_->addTapListener([](const eng::TapEvent&) { return true; });
    keep("tapFilter", filter_);
}

void StageListScene::blockTaps(bool on) {
    if (filter_) filter_->isHitTestable = on;
}

bool StageListScene::tapsBlocked() const { return filter_ && filter_->isHitTestable; }

void StageListScene::buildDebugButton() {
    auto& a = app();
    auto& display = a.engine().display();
    const auto& s = a.settings;
    auto button = display.newGroup(view());
    button->name = "debugButton";
    auto face = display.newRect(button, 50, s.H - 150, 100, 100);
    face->setFillColor(1, 0, 0, 1);
    eng::TextOptions t;
    t.text = "デバッグ";
    t.x = 50;
    t.y = s.H - 150;
    t.font = s.NormalFont;
    t.fontSize = 20;
    display.newText(button, t);
    eng::Ref<eng::Rect> faceRef = face;
    face->addTouchListener([this, faceRef](const eng::TouchEvent& e) {
        auto f = faceRef.get();
        if (!f) return true;
        if (e.phase == eng::TouchPhase::Began) f->setFillColor(1, 0.1, 0.7, 0.4);
        // A cancelled touch restores the colour as well, or the button would stay in its pressed
        // look. It does not open the cheat screen.
        if (e.phase == eng::TouchPhase::Ended || e.phase == eng::TouchPhase::Cancelled) f->setFillColor(1, 0, 0, 1);
        if (e.phase == eng::TouchPhase::Ended) road_->gotoScene("scenes.cheat");
        return true;
    });
    button->isVisible = a.buildFlags.isDebug;
    keep("debugButton", button);
}

void StageListScene::bobArrows() { PageSwipe::swayArrows(views_["next"], views_["back"], name()); }

void StageListScene::openIntroduction() {
    // The callbacks hold the road, not this scene, so they stay valid if the popup outlives it.
    // The first hides the adverts and switches both interstitials off, and the second undoes that,
    // so a change to one needs its counterpart in the other.
    RoadPtr road = road_;
    auto popup = IntroPopup::create(
        popupLayer_, app().progress().tutorial(),
        [road] {
            road->hideAds();
            road->resumeInterstitial(false);
            road->idleInterstitial(false);
        },
        [road] {
            road->showAd("footer", StageSelectRoad::footerOption());
            road->showAd("native_ads", StageSelectRoad::nativeAdsOption());
            road->displayAd("footer");
            road->displayAd("native_ads");
            road->resumeInterstitial(true);
            road->idleInterstitial(true);
        });
    keep("intro", popup);
}

void StageListScene::buildBalloon() {
    auto balloon = app().engine().display().newGroup(view());
    loadPositioned("ui/tutorial/stage/hukidashi.png", balloon);
    eng::TweenParams p;
    p.y = 5;
    p.time = 1000;
    // This easing runs to y = 5 and back within one iteration, so the balloon bobs without a
    // second tween. It carries the scene's tag and stops in hideWill.
    p.transition = eng::easing::continuousLoop;
    p.iterations = 0;
    tween(balloon, std::move(p));
    keep("balloon", balloon);
}

void StageListScene::showDid() {
    auto loop = [&](const char* key, const char* pattern) {
        auto it = characters_.find(key);
        // A character without a picture group is skipped. The handle goes into timers_, where
        // hideWill finds it.
        if (it != characters_.end() && it->second.group) timers_[key] = it->second.image().play(100, 0, std::string(pattern));
    };
    loop("彼氏", "nigeru");
    loop("彼女", "hashiru");
    loop("ブルゾウ", "buruzou_hasiru");
    startHops();
}

void StageListScene::startHops() {
    timers_["hop"] = wrapped::after(
        500,
        [this](const eng::TimerEvent& e) {
            RandomSource& random = app().random;
            // The timer ticks every 500 ms; odd ticks may move one character and even ticks the
            // other two, so each gets a chance once a second. Both draws are made at every tick,
            // before the parity is tested, so swapping the conditions would change the sequence of
            // random numbers.
            if (random.between(1, 3) == 1 && e.count % 2 == 1) hop("彼氏");
            if (random.between(1, 3) == 1 && e.count % 2 == 0) {
                hop("彼女");
                hop("ブルゾウ");
            }
        },
        0);
}

void StageListScene::hop(const std::string& key) {
    auto it = characters_.find(key);
    if (it == characters_.end()) return;
    eng::TweenParams p;
    p.y = app().random.between(-30, -10);
    p.time = 300;
    // The easing comes back to its starting value, so the character lands where it stood after one
    // or two hops of 300 ms.
    p.transition = eng::easing::continuousLoop;
    p.iterations = app().random.between(1, 2);
    tween(it->second.object(), std::move(p));
}

void StageListScene::turnTo(int n, bool atOnce) { swipe_.turnTo(n, atOnce); }

void StageListScene::pageShown(int n) {
    // Once hideDid has reset the page view there is nothing left to update.
    if (!pageView_) return;
    // keep() replaces the entry in the table but leaves the object on the screen, so the old
    // indicator is removed first. The new one is chosen by page number, so every page needs its
    // own picture.
    if (auto old = views_["indicator"]) old->removeSelf();
    keep("indicator", loadPositioned("ui/stage_select/page" + std::to_string(n) + ".png", pageView_));
    swipe_.fitArrows(views_["next"], views_["back"]);
    blockTaps(false);
}

// Runs while the views still exist, so no tween or timer works on them during or after their
// removal. That includes a card action still waiting for its frame.
void StageListScene::hideWill() {
    auto& tweens = app().engine().tweens();
    tweens.cancelTag(kBackgroundTag);
    tweens.cancelTag(name());
    for (auto& [key, t] : timers_) app().engine().timers().cancel(t);
    timers_.clear();
    road_->removeAd("footer");
    road_->removeAd("native_ads");
}

void StageListScene::hideDid() {
    // Entries whose object is already gone are skipped. The references are dropped afterwards, so
    // a late call to blockTaps or pageShown finds nothing and returns.
    for (auto& [key, obj] : views_)
        if (auto o = obj.get()) o->removeSelf();
    views_.clear();
    characters_.clear();
    swipe_.reset();
    pageView_.reset();
    popupLayer_.reset();
    filter_.reset();
}

// Both scenes are registered with the road's own composer, the one that also holds the remembered
// page, and share the road through their factories.
void registerStageListScenes(RoadPtr road) {
    road->composer().registerScene(StageListScene::kName, [road] { return std::make_unique<StageListScene>(road); });
    road->composer().registerScene(StageTitleScene::kName, [road] { return std::make_unique<StageTitleScene>(road); });
}

} // namespace game
