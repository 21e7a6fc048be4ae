/*
 * Builds the offer and the progress view of a stage's download together, then shows one or the
 * other as the stage's state demands. show() picks the view, a tap on the button starts the
 * download, and stage events update the percentage or lead to complete() or failed(). The exits
 * meet in close(), where closed_ makes the teardown run once and adsHidden_ tells whether adverts
 * must come back. The stage is held by reference and must outlive the popup.
 */
#include "game/views/stage_select/dl_popup.h"

#include "engine/anim/easing.h"
#include "game/app.h"
#include "game/models/progress.h"
#include "game/models/stage.h"
#include "game/models/stage_model.h"
#include "game/modu/wrapped_calls.h"
#include "game/views/stage_select/popup_veil.h"

#include <cstdio>

namespace game {

DlPopup::DlPopup(RoadPtr road, Stage& stage, std::function<void()> onDlComplete)
    : road_(std::move(road)), stage_(stage), onDlComplete_(std::move(onDlComplete)) {}

// The listeners hold the popup, so by now they are gone with their stage or were removed.
DlPopup::~DlPopup() = default;

std::shared_ptr<DlPopup> DlPopup::create(RoadPtr road, eng::Ref<eng::Group> group, Stage& stage,
                                         std::function<void()> onDlComplete) {
    std::shared_ptr<DlPopup> p(new DlPopup(std::move(road), stage, std::move(onDlComplete)));
    p->build(group);
    // Needs the finished shared_ptr, because listen() calls shared_from_this().
    p->listen();
    return p;
}

void DlPopup::build(eng::Ref<eng::Group> parent) {
    auto& a = app();
    auto& display = a.engine().display();
    const auto& s = a.settings;
    group_ = display.newGroup(parent);
    group_->name = "DlPopup";
    group_->isVisible = false;
    std::weak_ptr<DlPopup> weak = weak_from_this();
    makePopupVeil(group_, [weak] {
        if (auto self = weak.lock()) self->close();
    });
    start_ = ExImage::create({"ui/download/popup.png"}, group_);
    btn_ = ExImage::create({"ui/download/done.png"}, group_);
    progress_ = ExImage::create({"ui/download/downloading.png"}, group_);
    btn_->addTapListener([weak](const eng::TapEvent&) {
        auto self = weak.lock();
        // tapped_ is never reset, so a popup starts the download at most once however often the
        // button is tapped.
        if (!self || self->tapped_ || self->closed_) return true;
        self->tapped_ = true;
        self->stage_.downloadResource();
        // The stage may report its end from within downloadResource(), which would already have
        // closed the popup.
        if (!self->closed_) self->showProgress();
        return true;
    });
    eng::TextOptions t;
    t.text = std::to_string(stage_.getProgress()) + " %";
    t.x = s.CENTER_X;
    t.y = s.CENTER_Y + 20;
    t.font = s.NormalFont;
    t.fontSize = 38;
    percent_ = display.newText(group_, t);
    percent_->name = "percent";
}

// The listeners keep the popup alive until it closes.
void DlPopup::listen() {
    auto self = shared_from_this();
    listeners_.push_back(stage_.addEventListener("dl_progress", [self](const StageEvent&) { self->updatePercent(); }));
    listeners_.push_back(stage_.addEventListener("dl_done", [self](const StageEvent&) { self->complete(); }));
    listeners_.push_back(stage_.addEventListener("dl_failure", [self](const StageEvent&) { self->failed(); }));
}

// Clearing the ids makes a second call harmless: after a failure both failed() and close() come
// here.
void DlPopup::unlisten() {
    for (auto id : listeners_) stage_.removeEventListener(id);
    listeners_.clear();
}

void DlPopup::show() {
    if (closed_) return;
    // An unset isDownloading counts as not downloading.
    if (stage_.isDownloading.value_or(false)) {
        // The flag is set beside each hideAds(), so close() restores adverts only when this popup
        // hid them.
        road_->hideAds(), adsHidden_ = true;
        return showProgress();
    }
    if (stage_.isDownloaded()) {
        road_->hideAds(), adsHidden_ = true;
        return complete();
    }
    // This check comes before the adverts are hidden, so the close() below has none to bring back.
    Stage* other = stage_.model().getDownloadingStage();
    if (other && other != &stage_) {
        // Nothing of this popup is ever seen; it goes at once rather than lie hidden.
        close();
        char text[512];
        // snprintf keeps the text within the 512 bytes, cutting a longer title.
        std::snprintf(text, sizeof text, kBusyFormat, other->getTitle().c_str());
        app().platform().native().alerts().show("", text, {"OK"});
        return;
    }
    road_->hideAds(), adsHidden_ = true;
    showDl();
}

void DlPopup::showDl() {
    if (!group_) return;
    group_->isVisible = true;
    percent_->isVisible = false;
    progress_->isVisible = false;
    eng::TweenParams pulse;
    pulse.xScale = pulse.yScale = 1.02;
    pulse.time = 1000;
    pulse.transition = eng::easing::continuousLoop;
    pulse.iterations = 0;
    if (auto done = btn_["done"]) wrapped::to(done, std::move(pulse));
}

// Serves both a fresh tap and a popup opened in mid-download, so it makes the group visible and
// refreshes the number itself.
void DlPopup::showProgress() {
    if (!group_) return;
    group_->isVisible = true;
    updatePercent();
    percent_->isVisible = true;
    progress_->isVisible = true;
    progress_.show("downloading");
    start_->isVisible = false;
    btn_->isVisible = false;
}

void DlPopup::updatePercent() {
    if (percent_) percent_->setText(std::to_string(stage_.getProgress()) + " %");
}

void DlPopup::complete() {
    // close() drops the listeners' references, which may be the last ones, while members are still
    // needed below.
    auto keep = shared_from_this();
    // Read before close() sets closed_, so a repeated completion doesn't run the callback or
    // change the scene again.
    bool wasOpen = !closed_;
    close();
    if (!wasOpen) return;
    if (onDlComplete_) return onDlComplete_();
    road_->gotoScene("scenes.stage_title", {{"stage", stage_.stageId}});
}

void DlPopup::failed() {
    auto keep = shared_from_this();
    // Stops following the stage at once, so later events can't complete the popup or raise a
    // second alert while this one is open.
    unlisten();
    std::weak_ptr<DlPopup> weak = keep;
    app().platform().native().alerts().show(kFailureTitle, kFailureMessage, {"OK"}, [weak](const eng::AlertEvent&) {
        if (auto self = weak.lock()) self->close();
    });
    // The alert's listener holds only a weak reference; this keeps the popup until it answers.
    pendingAlert_ = keep;
}

void DlPopup::close() {
    if (closed_) return;
    closed_ = true;
    // unlisten() and the reset of pendingAlert_ can each release the last owner, so this reference
    // must last to the end of the function.
    auto keep = shared_from_this();
    unlisten();
    if (group_) group_->removeSelf();
    if (adsHidden_) road_->displayAd();
    adsHidden_ = false;
    pendingAlert_.reset();
}

} // namespace game
