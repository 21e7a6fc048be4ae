/*
 * Shows the endings as cards on swipeable pages and decides what a tap on a card opens. Everything
 * visible is built in the "will" phase of show and taken down in the "did" phase of hide, so
 * nothing carries over between visits. Views are filed by key in views_ and running timers in
 * timers_, which lets the teardown find them all. The numbering that createSlide writes into each
 * ending's order determines its page, its slot and its key in cards_. The tap filter is shared by
 * holdTaps, which closes it, and pageShown, which opens it again.
 */
#include "game/scenes/collection.h"

#include "engine/display/text.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/progress.h"
#include "game/models/stage.h"
#include "game/modu/ex_image.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"
#include "game/views/end_card.h"
#include "game/views/end_card_popup.h"

#include <cstdio>
#include <iostream>

namespace game {

namespace {
constexpr const char* kNormalEndId = "clear1";
constexpr double kSlideHeight = 648;
constexpr double kSlideRightRoom = 40;
} // namespace

// The two callbacks given to swipe_ belong together: taps stay off after holdTaps until pageShown
// is called.
CollectionScene::CollectionScene(RoadPtr road, kit::FrameHooks hooks)
    : road_(std::move(road)), hooks_(std::move(hooks)),
      swipe_([this] { holdTaps(); }, [this](int n) { pageShown(n); }) {}

CollectionScene::~CollectionScene() { *alive_ = false; }

eng::Point CollectionScene::slotCentre(int order) {
    // Orders count from 1, so the last card of a page leaves remainder 0 and is moved to the last
    // slot. Slots fill rows of three: slot 5 is column 1, row 1, counted from 0, and lands at x
    // 315, y 305.
    int slot = order % endingsPerPage;
    if (slot == 0) slot = endingsPerPage;
    return {110.0 + 205.0 * ((slot - 1) % 3), 95.0 + 210.0 * ((slot - 1) / 3)};
}

std::string CollectionScene::lockedStageNotice(int order) {
    // Stages form groups of four, and the notice names the group before the locked one. Order 6
    // gives group 9 / 4 = 2 and the range 1 to 4; order 9 gives group 3 and the range 5 to 8.
    const int group = (order + 3) / 4;
    char first[64];
    std::snprintf(first, sizeof first, "%d〜%dステージから", 4 * group - 7, 4 * group - 4);
    return std::string(first) + "\n\n3ステージをクリアして\n\n遊ぶことができます";
}

eng::Ref<eng::Group> CollectionScene::card(int order) const {
    auto it = cards_.find(order);
    return it == cards_.end() ? eng::Ref<eng::Group>() : it->second;
}

void CollectionScene::show(const eng::SceneEvent& e) {
    if (e.phase == "will") showWill();
}

void CollectionScene::hide(const eng::SceneEvent& e) {
    if (e.phase == "will") hideWill();
    if (e.phase == "did") removeViews();
}

void CollectionScene::destroy(const eng::SceneEvent&) {
    cancelTimers();
    removeViews();
}

void CollectionScene::showWill() {
    auto& a = app();
    const auto& s = a.settings;
    keep("background", newImage(view(), s.ImgDir + "ui/collection/bg.jpg", s.CENTER_X, s.CENTER_Y));
    createSlide();
    buildDog();
    buildClose();
    showFooter();
    tapFilter_.emplace(TapFilter::create(view()));
    keep("tapFilter", tapFilter_->rect());
    keep("noTap", tapFilter_->noTap());
    // Needs both the slide and the tap filter from the steps above: it returns early without a
    // slide, and it opens the filter for the first page.
    pageShown(swipe_.currentPage());
    nudgeArrows();
    a.sound.playBgm(s.AudioDir + kMusic);
    keep("banner", newImage(view(), s.ImgDir + "ui/banner.jpg", s.CENTER_X, s.H - 50));
    keep("cover", loadPositioned("ui/filter.png", view()));
    // The popup layer comes last, so popups lie above the cards, the banner and the cover.
    popupLayer_ = a.engine().display().newGroup(view());
    popupLayer_->name = "popupLayer";
    keep("popupLayer", popupLayer_);
}

void CollectionScene::createSlide() {
    auto& a = app();
    const auto& s = a.settings;
    const auto& list = a.progress().endings().getList();
    // Rounds up, so a partly filled page counts: with 9 per page, 10 endings give 18 / 9 = 2. An
    // empty list still gets one page.
    const int pages = std::max(1, static_cast<int>((list.size() + endingsPerPage - 1) / endingsPerPage));
    keep("scrollView", swipe_.create(view(), pages, 1, {s.CENTER_Y - 140, kSlideHeight, kSlideRightRoom}));
    cards_.clear();

    auto number = loadPositioned("ui/stage_select/page0.png", view());
    number->y -= 50;
    keep("pageNumber", number);
    eng::TextOptions t;
    t.text = "1";
    t.x = number->x;
    t.y = number->y;
    t.font = s.NormalFont;
    t.fontSize = 23;
    pageText_ = newText(view(), t);
    pageText_->setFillColor(0, 0, 0);
    keep("pageText", pageText_);

    buildArrows(view());
    int order = 0;
    for (Ending* ending : list) {
        // Must be set before buildCard, which derives page, position and map key from it. It is
        // written into the shared model and follows the order of the list, starting at 1.
        ending->order = ++order;
        buildCard(*ending);
    }
    auto* normalEnd = a.progress().endings().findById(kNormalEndId);
    // The card titled kTrueEnd is built like the others and merely hidden until the ending
    // "clear1" is unlocked, so its slot stays empty instead of closing up.
    const bool trueEndShown = normalEnd && normalEnd->isUnlocked();
    for (Ending* ending : list)
        if (ending->getTitle() == kTrueEnd)
            if (auto c = card(ending->order)) c->isVisible = trueEndShown;
}

void CollectionScene::buildArrows(eng::Ref<eng::Group> parent) {
    auto next = loadPositioned("ui/collection/next.png", parent);
    auto back = loadPositioned("ui/collection/back.png", parent);
    next->addTapListener([this](const eng::TapEvent&) {
        scrollToPage(swipe_.currentPage() + 1);
        kit::playButtonSound();
        return true;
    });
    back->addTapListener([this](const eng::TapEvent&) {
        scrollToPage(swipe_.currentPage() - 1);
        kit::playButtonSound();
        return true;
    });
    keep("next", next);
    keep("back", back);
}

void CollectionScene::buildCard(Ending& ending) {
    const int page = pageOf(ending.order);
    // Keeps the index page - 1 below inside the page list. An ending that falls outside gets no
    // card, and card() then returns an empty reference for it.
    if (page < 1 || page > swipe_.pageCount()) return;
    const eng::Point at = slotCentre(ending.order);
    auto c = EndCard::create(swipe_.pages()[page - 1], ending, at.x, at.y);
    // A plain pointer into the progress model, so the ending has to outlive its card.
    Ending* e = &ending;
    c->addTapListener([this, e](const eng::TapEvent&) {
        cardTapped(*e);
        return true;
    });
    cards_[ending.order] = c;
}

void CollectionScene::buildDog() {
    auto dog = ExImage::createGroups({ImageSet{{"ui/collection/buruzo"}, kDogKey}}, view());
    auto& image = dog.at(kDogKey).image();
    keep("dog", image.group());
    // The handle is stored so that cancelTimers can stop the animation when the scene hides.
    timers_[kDogKey] = image.play(kDogStep, 0, std::string("nomal"));
}

void CollectionScene::buildClose() {
    auto close = loadPositioned("ui/collection/close.png", view());
    close->addTapListener([this](const eng::TapEvent&) {
        road_->gotoScene("scenes.stage_list");
        kit::playButtonSound();
        return true;
    });
    keep("close", close);
}

void CollectionScene::showFooter() { road_->showAd("footer", StageSelectRoad::footerOption()); }

// The scene name passed here is the tag that hideWill cancels; with another name the tweens would
// not be cancelled there.
void CollectionScene::nudgeArrows() { PageSwipe::swayArrows(views_["next"], views_["back"], name()); }

void CollectionScene::scrollToPage(int n) { swipe_.turnTo(n); }

void CollectionScene::holdTaps() {
    if (tapFilter_) tapFilter_->disableTap(true);
}

void CollectionScene::pageShown(int n) {
    // A page callback can arrive when the slide has been reset, and there is then nothing to
    // update.
    if (!swipe_.view()) return;
    swipe_.fitArrows(views_["next"], views_["back"]);
    if (pageText_) pageText_->setText(std::to_string(n));
    if (tapFilter_) tapFilter_->enableTap();
}

void CollectionScene::cardTapped(Ending& ending) {
    kit::playButtonSound();
    // A clear ending is judged by its own lock and, while locked, shows its "answer" text. Any
    // other ending is judged by its stage: once the stage is unlocked the card opens, even if the
    // ending itself is still locked.
    if (ending.isClear()) {
        if (ending.isUnlocked()) gotoEndCard(ending);
        else showUnclearPopup(ending.endingData.value("answer", ""));
        return;
    }
    Stage* stage = app().progress().stages().findById(ending.stageId());
    if (!stage) {
        // An ending of no stage of the catalogue leads nowhere.
        std::cout << "collection: no stage \"" << ending.stageId() << "\" for ending " << ending.endingId << "\n";
        return;
    }
    if (stage->isUnlocked()) gotoEndCard(ending);
    else showUnclearPopup(lockedStageNotice(stage->order));
}

void CollectionScene::gotoEndCard(Ending& ending) {
    auto popup = EndCardPopup::create(road_, hooks_, popupLayer_);
    // Captures a copy of the road instead of this, so the callback does not depend on the scene
    // object.
    RoadPtr road = road_;
    popup->show(ending, [road] {
        road->removeAd("footer");
        road->removeAd("native_ads");
    });
    popup_ = popup;
}

void CollectionScene::showUnclearPopup(const std::string& text) {
    auto& a = app();
    const auto& s = a.settings;
    auto notice = a.engine().display().newGroup(popupLayer_);
    notice->name = "UnclearPopup";
    // Both listeners report the event as handled, so a tap beside the close button does not reach
    // the cards below.
    notice->addTapListener([](const eng::TapEvent&) { return true; });
    notice->addTouchListener([](const eng::TouchEvent&) { return true; });
    kit::newVeil(notice);
    loadPositioned("ui/uncleared/popup.png", notice);
    auto close = loadPositioned("ui/uncleared/close.png", notice);
    eng::TextOptions t;
    t.text = text;
    t.x = s.CENTER_X;
    t.y = 526;
    t.width = s.W - 200;
    t.font = s.NormalFont;
    t.fontSize = 40;
    t.align = eng::TextAlign::Center;
    newText(notice, t);
    eng::Ref<eng::Group> self = notice;
    close->addTapListener([self](const eng::TapEvent&) {
        kit::playButtonSound();
        if (auto n = self.get()) n->removeSelf();
        return true;
    });
}

void CollectionScene::resumeScene() {
    std::weak_ptr<bool> alive = alive_;
    // Two protections cover the delay: hiding the scene cancels the timer through timers_, so the
    // footer does not return on another screen, and the alive_ flag stops the callback if the
    // scene has been destroyed.
    timers_["resume"] = wrapped::after(kResumeDelay, [this, alive](const eng::TimerEvent&) {
        if (auto a = alive.lock(); a && *a) showFooter();
    });
    auto& a = app();
    a.sound.playBgm(a.settings.AudioDir + kMusic);
}

void CollectionScene::cancelTimers() {
    for (auto& [key, t] : timers_) app().engine().timers().cancel(t);
    timers_.clear();
}

void CollectionScene::hideWill() {
    cancelTimers();
    app().engine().tweens().cancelTag(name());
    road_->removeAd("footer");
    road_->removeAd("native_ads");
}

void CollectionScene::removeViews() {
    // Without an app the views are left alone, so a late destroy does not reach into a display
    // that no longer exists.
    if (!hasApp()) return;
    for (auto& [key, obj] : views_)
        if (auto o = obj.get()) o->removeSelf();
    views_.clear();
    // The pages are removed before swipe_.reset() gives them up. Some may already have gone with
    // the scroll view removed above, hence the null test.
    for (auto& page : swipe_.pages())
        if (auto p = page.get()) p->removeSelf();
    swipe_.reset();
    cards_.clear();
    pageText_.reset();
    tapFilter_.reset();
    popup_.reset();
    popupLayer_.reset();
}

} // namespace game
