/*
 * Builds the hidden beach, then runs its play once show() is called. Tables of items, drop rules,
 * tap areas and frame loops feed the make functions, which turn them into pictures, rectangles and
 * listeners. From then on taps lead to the pick-up and fishing methods, and drops arrive in
 * drop(), which checks the flags of the dolphin and the shark before it starts what follows. Steps
 * are called through showAnim by key, so timers and drops reach them the same way. The item bar
 * and the tap filter come from the scene and are tested for null at each use.
 */
#include "game/stages/sea2/stage_layer.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/stages/kit/point_space.h"
#include "game/stages/kit/tap_once.h"
#include "game/stages/kit/tap_table.h"
#include "game/stages/sea2/beach_art.h"
#include "game/stages/sea2/sea2_scene.h"
#include "game/stages/sea2/timings.h"
#include "game/views/drop_area.h"

namespace game::sea2 {

namespace {

using Names = std::vector<std::string>;

// The items: plain pictures of the folder "item", each with the name the shark
// compares.
struct ItemRow {
    // Looked up in items_ and in the drop table, so a renamed key must change in kDrops too.
    const char* key;
    const char* file;
    // Copied into the picture's data, where eat() reads it; the orders use just bbq, maguro and
    // tamago.
    const char* name;
};
const ItemRow kItems[] = {
    {"turizao", "turizao.png", ""},
    {"fish", "fish1.png", ""},
    {"meat", "niku.png", "bbq"},
    {"corn", "corn.png", "corn"},
    {"yakisoba", "yakisoba.png", "yakisoba"},
    {"kani", "kani.png", "kani"},
    {"netaEgg", "egg.png", "egg"},
    {"netaFish", "fish2.png", "fish"},
    {"onigiri1", "onigiri_1.png", "onigiri1"},
    {"onigiri2", "onigiri_2.png", "onigiri2"},
    {"onigiri3", "onigiri_3.png", "onigiri3"},
    {"sushiMagro", "sushi_maguro.png", "maguro"},
    {"sushiTamago", "sushi_tamago.png", "tamago"},
};

enum Drop { kRod = 1, kFeed, kDish };
// Corn, yakisoba and kani are accepted by the shark's area although no order names them, so
// serving one leads to angryEvent().
const kit::DropRow kDrops[] = {
    {"turizao", "kanojoDropArea", kRod},    {"fish", "fishDropArea", kFeed},         {"meat", "sharkDropArea", kDish},
    {"corn", "sharkDropArea", kDish},       {"yakisoba", "sharkDropArea", kDish},    {"kani", "sharkDropArea", kDish},
    {"sushiMagro", "sharkDropArea", kDish}, {"sushiTamago", "sharkDropArea", kDish},
};
constexpr double kDropSize = 200, kSharkAreaX = 490, kSharkAreaY = 430, kSharkAreaW = 300, kSharkAreaH = 200;

// The tap areas: each in its container, on a laid-out picture.
struct TapAreaRow {
    // Names the rectangle in tapAreas_ and is the argument pickUp() gets on a tap.
    const char* key;
    const char* container;
    const char* group;
    const char* picture;
    double size;
    // Shift of the box from the picture's x: with -30, a picture at x 200 gets its box at 170.
    double dx = 0;
};
const TapAreaRow kTapAreas[] = {
    {"ojisan", "釣りおじさん_グループ", "釣りおじさん", "ojisan_walk_1", 200},
    {"kani", "カニ_グループ", "カニ", "kani", 200},
    {"onigiri", "おにぎり_グループ", "おにぎり", "onigiri", 100},
    {"yakisoba", "焼きそば_グループ", "焼きそば", "yakisoba", 100},
    {"coolerbox", "クーラーボックス_グループ", "クーラーボックスの魚", "box_in_fish", 100},
    {"obento", "お弁当_グループ", "お弁当", "sekitori", 100, -30},
};

// The endless frame loops of play.
struct Loop {
    const char* key;
    const char* group;
    double every;
    const char* frames;
};
const Loop kLoops[] = {
    {"彼女が走る", "彼女の行動", kRunFrames, "run_1"},
    {"彼氏が走る", "彼氏の行動", kRunFrames, "ski_run"},
    {"ボス歩く", "ボス", kWalkFrames, "boss"},
    {"モブ1歩く", "モブ1", kWalkFrames, "mobu_1"},
    {"モブ2歩く", "モブ2", kWalkFrames, "mobu_2"},
    {"モブ3歩く", "モブ3", kWalkFrames, "mobu_3"},
    {"おじさん歩く", "釣りおじさん", kWalkFrames, "ojisan_walk"},
};

} // namespace

// The members are initialised in the order of the class: layer_ must exist for buildBeachArt(),
// and m_ and groups_ for beach_. makeDropAreas() comes before makeItems() because it creates
// drops_, with which each item is registered.
StageLayer::StageLayer(Sea2Scene& scene, StageVisit& visit)
    : scene_(scene), m_(visit), layer_(app().engine().display().newGroup(scene.view())), groups_(buildBeachArt(layer_)),
      beach_(m_, groups_, scene.transitions()) {
    layer_->isVisible = false;
    makeSkeletons();
    makeDropAreas();
    makeItems();
    makeTapAreas();
    addPlaySteps();
    addEndings();
}

eng::Ref<eng::Image> StageLayer::item(const std::string& key) const { return items_.at(key); }

eng::Ref<eng::Rect> StageLayer::dropArea(const std::string& name) const { return dropAreas_.at(name); }

// Unlike item() and dropArea(), whose at() throws on an unknown key, a missing key gives null
// here, so callers must test the result.
eng::Ref<eng::Rect> StageLayer::tapArea(const std::string& key) const {
    auto it = tapAreas_.find(key);
    return it == tapAreas_.end() ? eng::Ref<eng::Rect>() : it->second;
}

SkeloAnimationPtr StageLayer::endingSkeleton(const std::string& name) const { return skeletons_.at(name); }

void StageLayer::makeDropAreas() {
    auto at = [this](const char* name, double x, double y, double w, double h) {
        auto area = DropArea::create(x, y, w, h, layer_);
        dropAreas_[name] = area.rect;
        drops_->addTarget(name, kit::DropTarget(area, kit::PointSpace::lessShift(layer_)));
    };
    drops_ = std::make_unique<kit::Drops>(m_.visit(), kDrops,
                                          [this](int act, eng::Ref<eng::Image> it) { return drop(act, it); });
    // The heroine's and the dolphin's areas take the place of one laid-out picture, so moving that
    // picture in the art moves the area.
    auto run = groups_.picture("彼女の行動", "run_1a");
    auto dolphin = groups_.picture("イルカ", "dolphin_normal_1");
    at("kanojoDropArea", run->x, run->y, kDropSize, kDropSize);
    at("fishDropArea", dolphin->x, dolphin->y, kDropSize, kDropSize);
    at("sharkDropArea", kSharkAreaX, kSharkAreaY, kSharkAreaW, kSharkAreaH);
}

void StageLayer::makeItems() {
    auto front = scene_.frontLayer();
    for (const auto& row : kItems) {
        auto picture = newImage(front, app().settings.ImgDir + "stages/hamabe/item/" + row.file);
        picture->isVisible = false;
        // Held as std::string, the type eat() asks for when it reads the name back.
        picture->data().set("name", std::string(row.name));
        items_[row.key] = picture;
        drops_->watch(row.key, picture);
    }
}

void StageLayer::makeTapAreas() {
    for (const auto& row : kTapAreas) {
        auto place = groups_.picture(row.group, row.picture);
        // One row for each call, so the tap index passed to the callback is ignored and front()
        // below is the rectangle of this row.
        const kit::TapRow tap[] = {{.box = kit::TapBox{place->x + row.dx, place->y, row.size, row.size}}};
        auto container = groups_.group(row.container).group();
        auto key = std::string(row.key);
        auto made = kit::addTaps(groups_, container, tap, m_.visit(), [this, key](int) { pickUp(key); });
        auto rect = eng::refCast<eng::Rect>(made.front());
        rect->setFillColor(0, 0, 1, 0.3);
        tapAreas_[key] = rect;
    }
    kit::onTap(groups_.object("肉"), m_.visit(), [this] { pickMeat(); });
    kit::onTap(groups_.object("コーン"), m_.visit(), [this] { pickCorn(); });
    kit::onTap(groups_.object("魚"), m_.visit(), [this] { tapFish(); });
    kit::onTap(groups_.object("ふぐ"), m_.visit(), [this] { tapPuffer(); });
    dolphinTap_ = kit::onTap(groups_.object("イルカ"), m_.visit(), [this] { tapDolphin(); });
    boatTap_ = kit::onTap(groups_.object("バナナボート"), m_.visit(), [this] { tapBoat(); });
    boyfriendTap_ = kit::onTap(groups_.object("彼氏の行動"), m_.visit(), [this] { tapBoyfriend(); });
}

// None of these steps uses the completion, so callers pass an empty function. A key is looked up
// with at(), which throws if no step was put under it.
void StageLayer::addPlaySteps() {
    showAnim["魚を捕まえる"] = [this](std::function<void()>) { catchFish(); };
    showAnim["バナナボート登場"] = [this](std::function<void()>) { boatCheck(); };
    showAnim["イルカ登場"] = [this](std::function<void()>) { dolphinComes(); };
    showAnim["イルカに餌を上げる"] = [this](std::function<void()>) { feedDolphin(); };
    showAnim["イルカに乗る"] = [this](std::function<void()>) { rideDolphin(); };
    showAnim["サメが登場"] = [this](std::function<void()>) { sharkComes(); };
}

void StageLayer::show() {
    if (auto* bar = scene_.itemList()) bar->group()->isVisible = true;
    layer_->isVisible = true;
    for (const auto& loop : kLoops) m_.cycle(group(loop.group), loop.key, loop.every, 0, std::string(loop.frames));
    // The step is looked up when the timer fires, 24 s into play, and not when it is scheduled.
    m_.visit().after("バナナボート登場", kBoatCheck,
                     [this](const eng::TimerEvent&) { showAnim.at("バナナボート登場")({}); });
    beach_.startPassersBy();
    beach_.startSwimmers();
    beach_.moveBg(scene_.bgLayer());
}

// --- Items.

bool StageLayer::inBar(const std::string& key) const {
    auto* bar = scene_.itemList();
    if (!bar) return false;
    // Slots are matched by the picture object itself; the name in its data plays no part.
    const auto& it = items_.at(key);
    for (const auto& slot : bar->slots())
        if (slot.item == it) return true;
    return false;
}

void StageLayer::give(const std::string& key) {
    if (auto* bar = scene_.itemList()) bar->setItem(items_.at(key));
}

void StageLayer::takeAway(const std::string& key) {
    if (auto* bar = scene_.itemList(); bar && inBar(key)) bar->removeItem(items_.at(key));
}

bool StageLayer::roomFor(const std::vector<std::string>& gives, const std::vector<std::string>& takes) {
    auto* bar = scene_.itemList();
    if (!bar) return false;
    std::size_t free = 0;
    // A slot counts only if it holds no item and is not marked filled. In a full bar, giving one
    // and taking one held item yields 1 >= 1 and passes; giving two yields 1 < 2 and fails with
    // the notice.
    for (const auto& slot : bar->slots()) free += !slot.item && !slot.isFilled;
    for (const auto& key : takes) free += inBar(key);
    if (free >= gives.size()) return true;
    bar->itemsAreFull(); // the notice, when the bar is full
    return false;
}

// True means the drop was taken, false that it was refused with flags and bar unchanged.
bool StageLayer::drop(int act, eng::Ref<eng::Image> it) {
    switch (act) {
    case kRod:
        takeRod();
        return true;
    case kFeed:
        if (!dolphin_.ready) return false;
        dolphin_.canRide = true;
        takeAway("fish");
        showAnim.at("イルカに餌を上げる")({});
        return true;
    case kDish:
        // sharkStart() sets this flag, so a dish dropped earlier is refused and keeps its slot.
        if (!shark_.ready) return false;
        if (auto* bar = scene_.itemList()) bar->removeItem(it);
        eat(it);
        return true;
    }
    return false;
}

// --- Helpers.

void StageLayer::moveBoyfriend(double x, double time, const std::string& key, eng::Easing easing, double delay) {
    auto h =
        m_.to(groups_.object("彼氏の行動"), {.x = x, .time = time, .delay = delay, .transition = std::move(easing)});
    if (!key.empty()) scene_.transitions().put(key, h);
}

void StageLayer::disableTap() {
    if (auto* f = scene_.tapFilter()) f->disableTap();
}

void StageLayer::enableTap() {
    if (auto* f = scene_.tapFilter()) f->enableTap();
}

// The shake's last delay goes into the visit's table, so the hide stops what
// follows it.
void StageLayer::shake(eng::Ref<eng::DisplayObject> obj, std::function<void()> then) {
    auto h = app().animation.vibeObj(obj, m_.guard(std::move(then)), 10, static_cast<int>(kSharkShakeBy),
                                     {"up", "down", "left", "right"}, &m_.visit().timers());
    // A unique key lets several shakes be pending together without one entry replacing another.
    m_.visit().timers().store(TimerTable::uniqueKey(), h);
}

// The list gives each step's time from the start; the runner adds the delays
// up.
void StageLayer::steps(const std::vector<Step>& list) {
    // Times of 1000, 3000 and 3000 become delays of 1000, 2000 and 0. The list must be in rising
    // order of time, or a delay turns negative.
    std::vector<Step> guarded;
    double before = 0;
    for (const auto& s : list) {
        guarded.push_back({s.name, s.delay - before, m_.guard(s.func)});
        before = s.delay;
    }
    timer::performSequentially(guarded, m_.visit().timers());
}

} // namespace game::sea2
