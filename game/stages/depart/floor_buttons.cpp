/*
 * Moves the player between the three floor layers by fading to black, switching which layer is
 * visible and fading back. A button tap reaches go(), which makes the cover and chains the two
 * fades; showFloor() runs between them, while the screen is black. The cover is also the lock: as
 * long as cover_ is set, further requests are dropped. All three floors have to exist before the
 * first change, as showFloor() uses them without a test.
 */
#include "game/stages/depart/floor_buttons.h"

#include "game/stages/depart/depart_scene.h"
#include "game/stages/depart/first_floor.h"
#include "game/stages/depart/second_floor.h"
#include "game/stages/depart/third_floor.h"
#include "game/stages/kit/tap_once.h"
#include "game/views/stage_kit.h"
#include "game/views/tap_area.h"

namespace game::depart {

namespace {

const std::vector<ImageSetEntry>& floorButtonSetting() {
    static const std::vector<ImageSetEntry> list = {
        ImageSet{.images = {"floor"}, .name = "floors"},
    };
    return list;
}

const char* const kFloors[] = {"1f", "2f", "3f"};

} // namespace

FloorButtons::FloorButtons(DepartScene& scene, StageVisit& visit) : scene_(scene), visit_(visit) {
    layer_ = scene.addLayer("floorBtn");
    groups_ = kit::ImageGroups(DepartScene::kStageId, floorButtonSetting(), layer_);
    groups_.show("floors", "1f");
    for (int i = 1; i <= 3; ++i) {
        // Each floor sits 54 higher than the one below: 205 - 54 puts 1F at 151 under the middle,
        // 2F at 97 and 3F at 43. With a height of 50 that leaves a gap of 4.
        auto b = TapArea::create(layer_, kit::W - 60, kit::CENTER_Y + 205 - 54 * i, kWidth, kHeight);
        b->setFillColor(1, 0, 0, 0.3);
        const std::string f = kFloors[i - 1];
        kit::onTap(b, visit, [this, f] { go(f); });
        buttons_[i - 1] = b;
    }
}

void FloorButtons::go(const std::string& f) {
    if (f == floorNum_ || cover_) return;
    cover_ = kit::newVeil(layer_);
    cover_->setFillColor(0, 0, 0, 1);
    cover_->alpha = 0;
    auto& m = scene_.motions();
    m.to(cover_, {.alpha = 1, .time = kFadeIn, .onComplete = [this, f](eng::Ref<eng::DisplayObject>) {
        showFloor(f);
        scene_.motions().to(cover_, {.alpha = 0, .time = kFadeOut, .delay = kHold,
                                     .onComplete = [this](eng::Ref<eng::DisplayObject> c) {
                                         if (c) c->removeSelf();
                                         cover_ = {};
                                     }});
    }});
}

void FloorButtons::showFloor(const std::string& f) {
    scene_.firstFloor()->layer()->isVisible = f == "1f";
    scene_.secondFloor()->layer()->isVisible = f == "2f";
    scene_.thirdFloor()->layer()->isVisible = f == "3f";
    floorNum_ = f;
    groups_.show("floors", f);
}

void FloorButtons::hide() {
    layer_->isVisible = false;
    for (auto& b : buttons_) b->isHitTestable = false;
}

} // namespace game::depart
