/*
 * Builds the clear or failure screen over a finished stage and leads from there to the next scene.
 * On "will", showWill finds the stage, builds the pictures into views_, attaches the buttons,
 * starts the announcement and only then listens to the stage and its endings, whose events fill in
 * the thumbnail or open a popup. Hiding undoes this in two parts: hideWill takes off listeners,
 * timers and ads while the pictures still stand, and hideDid removes the pictures. Buttons,
 * animations and popups find their objects by the string keys of the two picture lists.
 */
#include "game/overlays/result.h"

#include "engine/core/engine.h"
#include "engine/core/error_route.h"
#include "engine/display/shapes.h"
#include "game/app.h"
#include "game/config/scene_names.h"
#include "game/models/ending.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/modu/timer_additions.h"
#include "game/modu/wrapped_calls.h"
#include "game/plugin/analytics/analytics.h"
#include "game/plugin/share/share.h"
#include "game/scenes/stage_scene.h"
#include "game/views/clear_popup.h"
#include "game/views/cm_popup.h"
#include "game/views/hint_popup.h"
#include "game/views/stage_select/dl_popup.h"
#include "game/views/stage_select/uncleared_popup.h"

namespace game {

namespace {

// The clear screen's artwork, bottom first.
std::vector<ImageSetEntry> clearScreen() {
    // The sets without pictures are empty layers filled later: "背景" with the two flash pictures,
    // "thumbnail" with an unlocked ending's picture and "popupLayer" with popups. Plain paths are
    // found under their file name, so icon.png becomes "icon".
    return {
        ImageSet{{}, "背景"},
        ImageSet{{"ui/result/suceess/kanojo"}, "彼女"},
        ImageSet{{"ui/result/suceess/kareshi"}, "彼氏"},
        ImageSet{{"ui/result/suceess/ase"}, "汗"},
        ImageSet{{"ui/result/suceess/heart"}, "ハート", true},
        ImageSet{{"ui/result/suceess/okoru_kemuri"}, "怒る時のケムリ", true},
        std::string("ui/result/seikoumozi.png"),
        ImageSet{{}, "thumbnail"},
        std::string("ui/result/icon.png"),
        std::string("ui/result/home.png"),
        ImageSet{{"ui/result/clear_next.png"}, "next"},
        ImageSet{{"ui/result/clear_retry.png"}, "retry"},
        std::string("ui/result/twitter.png"),
        std::string("ui/result/line.png"),
        ImageSet{{}, "popupLayer"},
    };
}

// The failure screen's artwork, bottom first.
std::vector<ImageSetEntry> failureScreen() {
    // Shared code looks up "背景", "icon", "home", "retry", "twitter", "line", "thumbnail" and
    // "popupLayer" on either screen, so both lists need them; "hint" stands here in place of
    // "next".
    return {
        ImageSet{{}, "背景"},
        ImageSet{{"ui/result/failure"}, "彼女"},
        std::string("ui/result/misstext.png"),
        ImageSet{{}, "thumbnail"},
        std::string("ui/result/icon.png"),
        std::string("ui/result/home.png"),
        ImageSet{{"ui/result/bad_hint.png"}, "hint"},
        ImageSet{{"ui/result/bad_retry.png"}, "retry"},
        std::string("ui/result/twitter.png"),
        std::string("ui/result/line.png"),
        ImageSet{{}, "popupLayer"},
    };
}

// The paths and button keys that differ between the two screens; left and centre name the buttons
// in views_ that showGameEnd moves.
struct Screen {
    const char* background;
    const char* flash1;
    const char* flash2;
    const char* music;
    const char* left;
    const char* centre;
};
constexpr Screen kClear{"ui/result/clear_bg.jpg", "ui/result/seikou1.jpg", "ui/result/seikou2.jpg", "bgm/3end.mp3",
                        "retry", "next"};
constexpr Screen kFailure{"ui/result/bad_bg.jpg", "ui/result/miss1.jpg", "ui/result/miss2.jpg",
                          "bgm/21sippai2.mp3", "hint", "retry"};
constexpr double kFlashY = 182;

std::string imagePath(const std::string& path) { return app().settings.ImgDir + path; }
void playMusic(const std::string& path) { app().sound.playBgm(app().settings.AudioDir + path); }

} // namespace

// Hooks passed in replace those from resultHooks(). The share data gets its fixed parts here;
// setShareImage adds the picture once the ending is known.
ResultOverlay::ResultOverlay(std::optional<ResultHooks> hooks) : hooks_(hooks ? std::move(*hooks) : resultHooks()) {
    share_.type = "result";
    share_.service = "twitter";
    const auto& message = app().settings.defaultMessage;
    share_.message = message.empty() ? "こんちは！" : message;
    share_.url = app().settings.urlBase + "store.php";
    share_.listener = [](const eng::Event*) {};
}

// Only our own timers: the models, the ad layer and the hooks may be gone already.
ResultOverlay::~ResultOverlay() {
    if (!hasApp()) return;
    auto& timers = app().engine().timers();
    timers.cancel(guardTimer_);
    timers.cancel(cmTimer_);
    timers_.cancelAll();
}

void ResultOverlay::show(const eng::SceneEvent& e) {
    if (e.phase == "will") showWill(e);
}

void ResultOverlay::hide(const eng::SceneEvent& e) {
    if (e.phase == "will") hideWill();
    else if (e.phase == "did") hideDid();
}

// Takes the stage from either kind of parent and keeps a call back to that parent for the end of
// showWill. The check for a missing stage relies on hideWill having set stage_ to null; otherwise
// a parent of another kind would leave the earlier stage in use.
void ResultOverlay::findStage(const eng::SceneEvent& e) {
    if (auto* stage = dynamic_cast<StageScene*>(e.parent)) {
        stage_ = stage->_stage;
        parentShowOverlayScene_ = [stage] { stage->showOverlayScene(); };
    } else if (auto* parent = dynamic_cast<ResultParent*>(e.parent)) {
        stage_ = parent->resultStage();
        parentShowOverlayScene_ = [parent] { parent->showOverlayScene(); };
    }
    if (!stage_) throw eng::ScriptError(std::string(kName) + ": the scene beneath has no stage");
    const auto& n = e.params.is_object() && e.params.contains("ending") ? e.params["ending"] : eng::SceneParams();
    // A missing, non-integer or unknown number falls back to ending 2: with endings 1 to 3, a 7
    // gives 2. If the stage has no ending 2 either, ending_ is null and setShareImage does
    // nothing.
    auto it = n.is_number_integer() ? stage_->endings.find(n.get<int>()) : stage_->endings.end();
    if (it == stage_->endings.end()) it = stage_->endings.find(2);
    ending_ = it == stage_->endings.end() ? nullptr : it->second;
}

void ResultOverlay::showWill(const eng::SceneEvent& e) {
    findStage(e);
    tapGuard_ = true;
    // Until this fires, retry and home ignore taps. hideWill and the destructor cancel it, since
    // it writes to this object.
    guardTimer_ = wrapped::after(kTapGuardMs, [this](const eng::TimerEvent&) { tapGuard_ = false; });

    const std::string result = e.params.is_object() ? e.params.value("result", std::string()) : std::string();
    root_ = app().engine().display().newGroup(view());
    auto backdrop = app().engine().display().newRect(root_, Settings::CENTER_X, Settings::CENTER_Y, Settings::W + 100, Settings::H + 100);
    backdrop->setFillColor(0, 0, 0);
    // The overlay is not modal: without this, taps would reach the stage beneath.
    backdrop->addTapListener([](const eng::TapEvent&) { return true; });
    backdrop->addTouchListener([](const eng::TouchEvent&) { return true; });

    app().analytics().logEvent("result", {{"result", result}, {"stageId", stage_->stageId}});
    // Any result other than "clear", a missing one included, gives the failure screen.
    clear_ = result == "clear";
    buildScreen();
    attachButtons();
    setShareImage();
    showGameEnd();
    if (clear_ && stage_->isLastStage()) objectOf("next")->isVisible = false;
    hooks_.frame.remove("footer");
    playMusic(clear_ ? kClear.music : kFailure.music);
    // Resume and idle handling stay off while the screen is up; hideDid switches both on again.
    hooks_.frame.resume.off();
    if (hooks_.frame.idleOff) hooks_.frame.idleOff();
    auto& composer = app().composer();
    // A variable that is not yet an integer counts as 0, so the first result sets playCount to 1.
    const auto& count = composer.getVariable("playCount");
    composer.setVariable("playCount", (count.is_number_integer() ? count.get<int>() : 0) + 1);
    startAnnouncement();
    // After buildScreen, because the handlers reach into views_, and before the parent is told, so
    // an unlock that the parent sets off in that call is still heard.
    listenToModels();
    if (parentShowOverlayScene_) parentShowOverlayScene_();
}

void ResultOverlay::buildScreen() {
    const Screen& s = clear_ ? kClear : kFailure;
    background_ = newImage(root_, imagePath(s.background), Settings::CENTER_X, Settings::CENTER_Y);
    views_ = ExImage::createGroups(clear_ ? clearScreen() : failureScreen(), root_);
    objectOf("icon")->isVisible = false;
    clear_ ? startClearAnimation() : startFailureAnimation();
    auto flashing = groupOf("背景");
    // These two become children 0 and 1 of the layer, the order startFlashing relies on.
    newImage(flashing, imagePath(s.flash1), Settings::CENTER_X, kFlashY);
    newImage(flashing, imagePath(s.flash2), Settings::CENTER_X, kFlashY);
    startFlashing();
}

void ResultOverlay::startClearAnimation() {
    auto group = [this](const char* key) { return views_.at(key).image(); };
    using Names = std::vector<std::string>;
    std::vector<Step> steps = {
        {"彼女激おこ", 0,
         [group] {
             group("彼氏").play(500, 6, std::string("kareshi1"));
             group("彼女").play(500, 6, std::string("kanojo1"));
             group("怒る時のケムリ").play(200, 8, std::string("kemuri"));
             group("汗").play(200, 5, std::string("ase"));
         }},
        {"彼女が歩み寄る", 3000,
         [group] {
             group("彼氏").play(500, 1, std::string("kareshi2"));
             group("彼女").play(500, 1, std::string("kanojo2"));
             group("怒る時のケムリ").hide();
             group("汗").hide();
         }},
        {"彼女がちゅーする", 1000,
         [group] {
             group("彼氏").play(500, 1, std::string("kareshi3"));
             group("彼女").play(500, 1, std::string("kanojo3"));
             const Names hearts{"heart1", "heart2", "heart3", "heart4", "heart5", ""};
             group("ハート").play(500, static_cast<int>(hearts.size()), hearts);
         }},
        {"よかったね", 3000,
         [this, group] {
             // Kept in timers_ so that hideWill can stop them.
             timers_.store("彼氏", group("彼氏").play(500, 0, std::string("kareshi4")));
             timers_.store("彼女", group("彼女").play(500, 0, std::string("kanojo4")));
         }},
    };
    timer::performAbsoluteSequentially(steps, timers_);
}

void ResultOverlay::startFailureAnimation() {
    timers_.store("彼女", views_.at("彼女").image().play(550, 0, std::string("dogeza")));
}

// Shows one of the two flash pictures at a time: call 1 shows child 1, call 2 child 0, and so on.
// The callback holds the group and not this object, and does nothing once the group is gone or has
// fewer than two children.
void ResultOverlay::startFlashing() {
    auto flashing = groupOf("背景");
    auto swap = [flashing](const eng::TimerEvent& e) {
        if (!flashing || flashing->numChildren() < 2) return;
        const bool odd = e.count % 2 == 1;
        flashing->child(0)->isVisible = !odd;
        flashing->child(1)->isVisible = odd;
    };
    timers_.store("背景", wrapped::after(kFlashMs, swap, 0));
}

// With guarded, a tap during the guard time returns false, so it is not taken here and does not
// use up the single tap that once allows. After that tap, later ones are swallowed without sound
// or action. The flag sits behind a shared pointer so that copies of the listener all see the same
// one.
void ResultOverlay::onTap(const std::string& key, std::function<void()> action, bool guarded, bool once) {
    auto target = objectOf(key);
    auto done = std::make_shared<bool>(false);
    target->addTapListener([this, action = std::move(action), guarded, once, done](const eng::TapEvent&) {
        if (guarded && tapGuard_) return false;
        if (*done) return true;
        if (once) *done = true;
        kit::playButtonSound();
        action();
        return true;
    });
}

void ResultOverlay::attachButtons() {
    onTap("retry", [this] { retry(); }, true, true);
    onTap("home", [this] { home(); }, true);
    // Only the button of the screen at hand is looked up, since objectOf throws for a key that is
    // not in views_.
    if (clear_) onTap("next", [this] { next(); }, false);
    else onTap("hint", [this] { openHint(); }, false);
    onTap("twitter", [this] { app().share().twitter(share_); }, false);
    onTap("line", [this] { app().share().line(share_); }, false);
}

void ResultOverlay::setShareImage() {
    if (!ending_) return;
    // A movie ending is shared as .mp4 except on iOS, where a .jpg is shared instead.
    const bool movie = ending_->isShareMoive() && app().platform().info().platform != "ios";
    eng::ShareImage image;
    image.filename = app().settings.ImgDir + "stages/" + stage_->stageId + "/sns/" + ending_->getUniqId() +
                     (movie ? ".mp4" : ".jpg");
    image.dir = stage_->baseDir;
    share_.image = image;
}

// Needs buildScreen first, because it moves finished objects. The offsets do not add up over
// several shows, as each show makes its pictures anew.
void ResultOverlay::showGameEnd() {
    hooks_.frame.show("game_end", CmPopup::gameEndOption());
    if (!hooks_.adService || hooks_.adService("game_end") != "admob") return;
    // The admob rectangle sits lower: the layout moves with it.
    background_->xScale = background_->yScale = 1.25;
    background_->y += 50;
    const Screen& s = clear_ ? kClear : kFailure;
    objectOf(s.centre)->y += 75;
    objectOf(s.left)->y += 20;
    objectOf("home")->y += 20;
}

// Two things set up here can end the announcement: the timer, and a "reward" or "reward-failed"
// event that comes while the timer is pending. Without the addAdListener hook only the timer is
// left.
void ResultOverlay::startAnnouncement() {
    cm_ = std::make_unique<CmPopup>(root_, hooks_.frame);
    cm_->show();
    cmTimer_ = wrapped::after(kCmRemovalMs, [this](const eng::TimerEvent&) { cmTimerFired(); });
    if (!hooks_.frame.addAdListener) return;
    adListener_ = hooks_.frame.addAdListener([this](const eng::Json& e) {
        const std::string name = e.value("name", std::string());
        if (name != "reward" && name != "reward-failed") return;
        if (cm_ && app().engine().timers().isPending(cmTimer_)) removeAnnouncement();
    });
}

void ResultOverlay::cmTimerFired() {
    // Only the announcement's own video is given up: a hint video asked for meanwhile must not
    // be refused or lose its report.
    if (cm_ && cm_->videoRequested() && hooks_.frame.cancelAd) hooks_.frame.cancelAd(CmPopup::kVideoSlot);
    removeAnnouncement();
}

// Called from the timer, ad events, unlock handlers and hideWill, so it may run when the
// announcement is already gone; cm_ is then empty and only the timer handle is cleared.
void ResultOverlay::removeAnnouncement() {
    if (cm_) {
        cm_->remove();
        cm_.reset();
    }
    app().engine().timers().cancel(cmTimer_);
    cmTimer_ = {};
}

void ResultOverlay::listenToModels() {
    for (const auto& [n, e] : stage_->endings) {
        auto id = e->addEventListener("ending-unlock",
                                      [this](const EndingEvent& ev) { onEndingUnlock(ev.ending, ev.isAllEndingUnlocked); });
        endingListeners_.emplace_back(e, id);
    }
    clearAllListener_ = stage_->addEventListener("stage-clearAll", [this](const StageEvent&) { onClearAll(); });
}

void ResultOverlay::onEndingUnlock(Ending* unlocked, bool isAllEndingUnlocked) {
    if (!root_ || !unlocked) return;
    auto icon = objectOf("icon");
    icon->isVisible = true;
    auto thumb = newImage(groupOf("thumbnail"),
                          imagePath("ui/collection/thumbnail/" + unlocked->getUniqId() + ".png"), icon->x, icon->y + 8);
    // Scales to a height of kThumbnailHeight: a picture twice as tall gets 0.5. A height of 0 is
    // left alone, which avoids a division by zero.
    if (thumb->height() > 0) thumb->xScale = thumb->yScale = kThumbnailHeight / thumb->height();
    // clear_ is tested first because "next" exists on the clear screen only. Grey marks a next
    // stage that is still locked, where a tap leads to UnclearedPopup.
    if (clear_ && !stage_->getNextStage().isUnlocked()) {
        if (auto next = views_.at("next").image()["clear_next"]) next->setFillColor(0.5, 0.5, 0.5);
    }
    if (!isAllEndingUnlocked) return;
    playMusic("bgm/3end.mp3");
    // Must precede openClearPopup: taking the announcement away gives "game_end" back, and
    // openClearPopup then removes it.
    removeAnnouncement();
    openClearPopup("true");
}

void ResultOverlay::onClearAll() {
    if (!root_) return;
    removeAnnouncement();
    openClearPopup("normal");
}

void ResultOverlay::openClearPopup(const std::string& endType) {
    hooks_.frame.remove("game_end");
    auto frame = hooks_.frame;
    ClearPopup::create(groupOf("popupLayer"), endType, [frame, endType] {
        eng::SceneOptions o;
        o.params = {{"endType", endType}};
        frame.change("scenes.menu.clear", o);
    });
}

void ResultOverlay::retry() {
    hooks_.frame.remove("game_end");
    eng::SceneOptions o;
    o.params = {{"retry", true}};
    // The current scene is the one beneath, not this overlay, so the change starts it again with
    // retry set.
    hooks_.frame.change(app().composer().currentSceneName(), o);
}

void ResultOverlay::home() {
    hooks_.frame.remove("game_end");
    hooks_.frame.change(scene_names::kStageList);
}

// Three ways on: an unlocked and downloaded stage goes to its title, an unlocked one without its
// data opens the download popup, and a locked one opens UnclearedPopup, whose callback shows
// "game_end" again. A stage that is its own next stage has nowhere to go and leaves the screen as
// it is.
void ResultOverlay::next() {
    Stage& nextStage = stage_->getNextStage();
    if (&nextStage == stage_) return;
    hooks_.frame.remove("game_end");
    if (nextStage.isUnlocked() && nextStage.isDownloaded()) {
        eng::SceneOptions o;
        o.params = {{"stage", nextStage.stageId}};
        hooks_.frame.change("scenes.stage_title", o);
        return;
    }
    auto layer = groupOf("popupLayer");
    if (nextStage.isUnlocked()) {
        StageSelectHooks select;
        const auto frame = hooks_.frame;
        select.gotoScene = [frame](const std::string& scene, const eng::SceneParams& params) {
            eng::SceneOptions o;
            o.params = params;
            frame.change(scene, o);
        };
        select.showAd = frame.showAd;
        select.removeAd = frame.removeAd;
        select.hideAds = hooks_.hideAds;
        select.displayAd = hooks_.displayAd;
        auto road = std::make_shared<StageSelectRoad>(app().composer(), std::move(select));
        auto popup = DlPopup::create(road, layer, nextStage);
        dlPopup_ = popup;
        popup->show();
        return;
    }
    auto frame = hooks_.frame;
    UnclearedPopup::create(layer, nextStage, false, [frame] { frame.show("game_end", CmPopup::gameEndOption()); });
}

void ResultOverlay::openHint() {
    auto frame = hooks_.frame;
    HintPopup popup(root_, frame, [frame] { frame.show("game_end", CmPopup::gameEndOption()); });
    // The hint is for ending 1, whichever ending was reached, or null when the stage lacks it.
    auto it = stage_->endings.find(1);
    popup.ending() = it == stage_->endings.end() ? nullptr : it->second;
    popup.show();
    hooks_.frame.remove("game_end");
}

void ResultOverlay::hideWill() {
    if (stage_ && clearAllListener_) stage_->removeEventListener(*clearAllListener_);
    clearAllListener_.reset();
    // The announcement first: its removal gives "game_end" back, which must not outlive us.
    removeAnnouncement();
    // stage_ is null when findStage threw, and then this overlay has shown no "game_end" to
    // remove.
    if (stage_) hooks_.frame.remove("game_end");
    if (adListener_ && hooks_.frame.removeAdListener) hooks_.frame.removeAdListener(*adListener_);
    adListener_.reset();
    for (auto& [ending, id] : endingListeners_) ending->removeEventListener(id);
    endingListeners_.clear();
    if (auto popup = dlPopup_.lock()) popup->close();
    dlPopup_.reset();
    app().engine().timers().cancel(guardTimer_);
    stage_ = nullptr;
    ending_ = nullptr;
    parentShowOverlayScene_ = {};
    timers_.cancelAll();
    timers_ = TimerTable();
}

void ResultOverlay::hideDid() {
    // A set root_ means showWill got past findStage. Without it resume and idle were never
    // switched off, so they are not switched on here.
    const bool wasBuilt = root_.get() != nullptr;
    if (root_) root_->removeSelf();
    root_.reset();
    background_.reset();
    views_.clear();
    if (!wasBuilt) return;
    hooks_.frame.resume.on();
    if (hooks_.frame.idleOn) hooks_.frame.idleOn();
}

eng::Ref<eng::Group> ResultOverlay::groupOf(const std::string& key) const { return views_.at(key).image().group(); }

eng::Ref<eng::DisplayObject> ResultOverlay::objectOf(const std::string& key) const { return views_.at(key).object(); }

} // namespace game
