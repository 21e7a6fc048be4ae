/*
 * Connects dragged items to their places in the house and carries out what each drop does. The
 * constructor lays one area per item in the scroll view; a drop on it comes back as an act number,
 * is turned into an item again and goes to that item's routine, whose answer says whether the drop
 * was taken. The drops change the layer's flags, which decide what the hammer attempts allow later
 * on.
 */
#include "game/stages/kareshi_sagasu/house_drops.h"

#include "game/stages/kareshi_sagasu/house_sounds.h"
#include "game/stages/kareshi_sagasu/house_steps.h"
#include "game/stages/kareshi_sagasu/house_timings.h"
#include "game/stages/kareshi_sagasu/kareshi_sagasu_scene.h"
#include "game/stages/kareshi_sagasu/stage_layer.h"
#include "game/views/drop_area.h"

#include <array>

namespace game::kareshi_sagasu {

namespace {

// An item missing from the table gives an empty key.
const char* keyOf(Item item) {
    for (const auto& spec : itemTable())
        if (spec.item == item) return spec.key;
    return "";
}

// One row per item: its own drop area, the act is the item itself.
const std::array<kit::DropRow, 3>& rows() {
    // The act is the item's number plus one, and the constructor's callback takes the one off
    // again: item 2 travels as act 3. Both places have to change together.
    static const std::array<kit::DropRow, 3> r = {{
        {"dogfood", "dogfood", static_cast<int>(Item::Dogfood) + 1},
        {"tonkachi", "tonkachi", static_cast<int>(Item::Tonkachi) + 1},
        {"match", "match", static_cast<int>(Item::Match) + 1},
    }};
    return r;
}

void dropHammer(StageLayer& l, const eng::Ref<eng::Image>& item) {
    auto& m = l.motions();
    m.se("se/11musubu.mp3");
    l.flags().gotTonkachi = true;
    item->isVisible = false;
    // The new cycle takes over the old one's key, so the pauses and resumes made by the blows work
    // on the pictures with the hammer without knowing of the change.
    l.visit().cancelTimer(step::lookAbout);
    m.cycle(l.group(key::kanojo), step::lookAbout, kLookAboutEvery, 0,
            std::vector<std::string>{"hummer_1", "hummer_2"});
}

void dropDogfood(StageLayer& l, const eng::Ref<eng::Image>& item) {
    auto& m = l.motions();
    item->isVisible = false;
    // The channel is kept so that the wing beats can be faded when the eating starts.
    const int birds = m.se("se/39birdhabataki.mp3");
    l.groups().show(key::esaBako, "on_esa");
    l.visit().cancelTimer(step::dogSleeps);
    // Set at once, though the eating frames start only after kEatStart, so the pillar can already
    // be struck in between.
    l.flags().isEating = true;
    l.visit().after(step::feed, kEatStart, [&l, birds](const eng::TimerEvent&) {
        fadeChannel(birds, kEatFade);
        startEating(l);
    });
}

bool dropMatch(StageLayer& l, const eng::Ref<eng::Image>& item) {
    // Refused before anything is touched, so the match stays visible and the look-about cycle runs
    // on until the rocket is down.
    if (!l.flags().hanabiDropped) return false;
    l.motions().pauseTimer(step::lookAbout);
    item->isVisible = false;
    l.scrollToFloor(kToFloorTime);
    l.scene().finishEnding(1);
    return true;
}

} // namespace

// The callback captures this, so the object has to stay at the same address for as long as drops
// can arrive.
HouseDrops::HouseDrops(StageLayer& layer)
    : layer_(layer), drops_(layer.visit(), rows(), [this](int act, eng::Ref<eng::Image> item) {
          return dropped(static_cast<Item>(act - 1), item);
      }) {
    auto view = layer.scrollView();
    for (const auto& spec : dropTable()) {
        // The area is centred on a picture's position and takes only its size from the table, so
        // it follows the artwork if that is moved.
        auto at = layer.picture(spec.group, spec.picture);
        auto area = DropArea::create(at->x, at->y, spec.width, spec.height, view->content());
        drops_.addTarget(keyOf(spec.item), kit::DropTarget(area, kit::PointSpace::lessScroll(view)));
    }
}

void HouseDrops::watch(Item item, const eng::Ref<eng::Image>& picture) { drops_.watch(keyOf(item), picture); }

bool HouseDrops::dropped(Item item, const eng::Ref<eng::Image>& picture) {
    switch (item) {
    case Item::Tonkachi: dropHammer(layer_, picture); return true;
    case Item::Dogfood: dropDogfood(layer_, picture); return true;
    case Item::Match: return dropMatch(layer_, picture);
    }
    return false;
}

void getItem(StageLayer& l, const std::string& key) {
    // Without an item bar the pickup does nothing.
    if (auto* bar = l.scene().itemList()) bar->setItem(l.items().at(key));
}

// The frames go on without limit while the sound stops after kEatSounds plays. Each has its own
// key, so an ending can cancel them separately.
void startEating(StageLayer& l) {
    auto& m = l.motions();
    m.cycle(l.group(key::buruzou), step::dogEats, kEatEvery, 0, std::string("taberu_food"));
    m.every(step::dogEatSound, kEatSoundEvery, [&l](int) { l.motions().se("se/76eat.mp3"); }, kEatSounds);
}

} // namespace game::kareshi_sagasu
