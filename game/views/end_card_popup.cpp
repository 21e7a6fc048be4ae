/*
 * Runs the popup for one ending of the collection: replay, hints, sharing and the way to its
 * stage. create builds the pictures once and attaches the tap handlers; show then fills them for
 * an ending and sets ending_, stage_ and baseDir_, which the handlers read. A play tap goes
 * through play, a short timer and replay. close cancels that timer and resets group_, which the
 * handlers check before they act.
 */
#include "game/views/end_card_popup.h"

#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/progress.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"
#include "game/plugin/share/share.h"
#include "game/config/scene_names.h"
#include "game/views/hint_popup.h"
#include "game/views/stage_select/dl_popup.h"

namespace game {

namespace {
constexpr const char* kPopupDir = "ui/collection/popup/";
constexpr double kStarGap = 25;

// The row shifts less to the right as stars are added: one star sits 70 from the background's
// centre, three sit 25 from it.
double starRowOffset(int rarity) {
    if (rarity <= 1) return 70;
    if (rarity == 2) return 50;
    return 25;
}
} // namespace

std::shared_ptr<EndCardPopup> EndCardPopup::create(RoadPtr road, kit::FrameHooks hooks, eng::Ref<eng::Group> group) {
    std::shared_ptr<EndCardPopup> popup(new EndCardPopup(std::move(road), std::move(hooks)));
    popup->build(group);
    popup->group_->data().set("popup", popup);  // the popup lives as long as its group
    popup->listen();
    return popup;
}

// An unknown name gives a null Ref instead of adding an entry to the map.
eng::Ref<eng::Image> EndCardPopup::picture(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? eng::Ref<eng::Image>() : it->second;
}

void EndCardPopup::build(eng::Ref<eng::Group> parent) {
    auto& a = app();
    const auto& s = a.settings;
    group_ = a.engine().display().newGroup(parent);
    group_->name = "EndCardPopup";
    kit::newVeil(group_);
    pictures_["end"] = loadPositioned("ui/collection/end/end.png", group_);
    auto groups = ExImage::createGroups({ImageSet{{"ui/collection/thumbnail"}, "サムネイル", true}}, group_);
    thumbnails_ = groups.at("サムネイル").image();
    // The order of kButtons is the drawing order, so the lock lies below the frame and the star
    // background below the buttons after it.
    for (const char* name : kButtons) pictures_[name] = loadPositioned(std::string(kPopupDir) + name + ".png", group_);

    auto starBg = pictures_["star_bg"];
    eng::TextOptions t;
    t.text = "No.00";
    t.x = starBg->x - 150;
    t.y = starBg->y;
    t.font = s.NormalFont;
    t.fontSize = 38;
    title_ = newText(group_, t);
    title_->anchorX = 0;  // placed by its left edge
    title_->name = "title";

    IconOptions row;
    row.parent = group_;
    row.image = s.ImgDir + kPopupDir + "star.png";
    // One star is a placeholder; show reloads the row with the ending's rarity and moves it.
    row.num = 1;
    row.x = starBg->x;
    row.y = starBg->y;
    row.contentWidth = kStarGap;
    stars_ = Icon::newImage(row);
    stars_.group()->name = "stars";
}

void EndCardPopup::listen() {
    // The group owns the popup through its data, so a strong pointer in its buttons' listeners
    // would form a cycle and keep both alive.
    std::weak_ptr<EndCardPopup> weak = weak_from_this();
    auto on = [&](const char* name, void (EndCardPopup::*fn)()) {
        picture(name)->addTapListener([weak, fn](const eng::TapEvent&) {
            if (auto self = weak.lock(); self && self->group_) ((*self).*fn)();
            return true;
        });
    };
    on("play", &EndCardPopup::play);
    on("hint", &EndCardPopup::openHint);
    on("stage", &EndCardPopup::gotoStage);
    on("close", &EndCardPopup::close);
    picture("twitter")->addTapListener([weak](const eng::TapEvent&) {
        if (auto self = weak.lock(); self && self->group_) self->share(true);
        return true;
    });
    picture("line")->addTapListener([weak](const eng::TapEvent&) {
        if (auto self = weak.lock(); self && self->group_) self->share(false);
        return true;
    });
}

// The popup keeps a plain pointer to the ending, which must therefore outlive its use here. A
// locked stage ending shows the lock, hint and stage pictures; a found game-wide one shows play,
// twitter and line without hint or stage.
void EndCardPopup::show(Ending& ending, std::function<void()> onOpen) {
    ending_ = &ending;
    onOpen_ = std::move(onOpen);
    const bool unlocked = ending.isUnlocked(), clear = ending.isClear();
    picture("hint")->isVisible = !unlocked && !clear;
    picture("stage")->isVisible = !clear;
    for (const char* name : {"twitter", "line", "play"}) picture(name)->isVisible = unlocked;
    picture("lock")->isVisible = !unlocked;
    // play rejects a locked ending itself, so such a tap is swallowed without effect.
    picture("play")->isHitTestable = true;  // a hidden play button still takes its taps

    title_->setText("No." + std::to_string(ending.order));
    const int rarity = ending.endingData.value("rarity", 1);
    stars_.reload(rarity);
    // Set after the reload because the offset depends on the star count: with rarity 2 the row
    // goes 50 right of the background.
    stars_.group()->x = picture("star_bg")->x + starRowOffset(rarity);

    const auto& s = app().settings;
    auto end = picture("end");
    end->x = s.CENTER_X;
    end->y = s.CENTER_Y;
    thumbnails_.show(ending.getUniqId());
    if (auto thumb = thumbnails_[ending.getUniqId()]) {
        // The thumbnail is centred on the lock picture and darkened to 60 percent, for found and
        // locked endings alike.
        thumb->x = picture("lock")->x;
        thumb->y = picture("lock")->y;
        thumb->setFillColor(0.6, 0.6, 0.6);
    }

    if (clear) {
        // A replay of a game-wide end builds the finale afresh.
        road_->composer().removeScene(kFinaleScene);
        stage_ = nullptr;
        baseDir_ = eng::BaseDir::Resource;
    } else {
        stage_ = app().progress().stages().findById(ending.stageId());
        // An unknown stage id leaves stage_ null; play and gotoStage then stop before they need
        // it.
        baseDir_ = stage_ ? stage_->baseDir : eng::BaseDir::Resource;
    }
}

std::string EndCardPopup::stageId() const { return ending_ ? ending_->stageId() : std::string(); }

void EndCardPopup::play() {
    // playing_ stays set until replay has run, so a second tap within the 300 ms delay starts
    // nothing.
    if (!ending_ || !ending_->isUnlocked() || playing_) return;
    // Checked before playing_ is set and onOpen_ runs, as replay would have no scene to show for a
    // stage ending without a stage.
    if (!ending_->isClear() && !stage_) return;
    playing_ = true;
    if (onOpen_) onOpen_();
    std::weak_ptr<EndCardPopup> weak = weak_from_this();
    playTimer_ = wrapped::after(kPlayDelay, [weak](const eng::TimerEvent&) {
        if (auto self = weak.lock(); self && self->group_) self->replay();
    });
}

void EndCardPopup::replay() {
    eng::SceneOptions o;
    o.isModal = true;
    o.params = {{"showAnimOnly", true}, {"animId", ending_->getTitle()}};
    if (ending_->isClear()) {
        app().sound.stopBgm();
        road_->showOverlay(kFinaleScene, o);
    } else if (stage_) {
        // The callback takes copies of the road, the scene name and the options instead of this,
        // so it does not depend on the popup still being there when the download popup calls it.
        RoadPtr road = road_;
        const std::string scene = scene_names::stage(stage_->stageId);
        DlPopup::create(road_, group_, *stage_, [road, scene, o] {
            // The music stops here and not at the tap, so it plays on while the download popup is
            // open.
            app().sound.stopBgm();
            road->showAnimation(scene, o);
        })->show();
    }
    playing_ = false;
}

void EndCardPopup::openHint() {
    if (!ending_) return;
    HintPopup popup(group_, hooks_);
    popup.ending() = ending_;
    popup.show();
    kit::playButtonSound();
}

void EndCardPopup::gotoStage() {
    kit::playButtonSound();
    if (!stage_) return;
    if (stage_->isDownloaded()) {
        // Both adverts are taken away just on this path, where the scene is really left.
        road_->removeAd("footer");
        road_->removeAd("native_ads");
        road_->gotoScene(scene_names::kStageTitle, {{"stage", stage_->stageId}});
        return;
    }
    DlPopup::create(road_, {}, *stage_)->show();
}

ShareOptions EndCardPopup::shareRequest() const {
    auto& a = app();
    ShareOptions o;
    o.type = "end_card";
    o.service = "twitter";
    o.message = a.settings.defaultMessage;
    o.url = a.settings.urlBase + "store.php";
    o.listener = [](const eng::Event*) {};
    if (ending_) {
        // An ending e2 of stage s1 gives images/stages/s1/sns/e2.jpg, or e2.mp4 when it is marked
        // as a movie and the platform is not ios. baseDir_ tells which directory that path is
        // relative to.
        const bool movie = ending_->isShareMoive() && a.platform().info().platform != "ios";
        o.image = eng::ShareImage{"images/stages/" + stageId() + "/sns/" + ending_->getUniqId() + (movie ? ".mp4" : ".jpg"),
                                  baseDir_};
    }
    return o;
}

void EndCardPopup::share(bool twitter) {
    if (!ending_) return;
    auto request = shareRequest();
    twitter ? app().share().twitter(request) : app().share().line(request);
    kit::playButtonSound();
}

void EndCardPopup::close() {
    // Cancelled first, so a replay still waiting for its delay does not start after the popup has
    // closed.
    app().engine().timers().cancel(playTimer_);
    if (auto g = group_.get()) {
        // This can release the shared_ptr held in the group's data, so the caller must hold one of
        // its own through this call; the tap listener does so with its locked self. A second close
        // finds no group and makes no sound.
        g->removeSelf();
        kit::playButtonSound();
    }
    group_.reset();
}

} // namespace game
