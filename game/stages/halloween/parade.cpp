/*
 * Spawns walkers on a timer, moves each down the street with tweens and removes it when its walk
 * completes. The list of walkers owns them, and tap and tween callbacks hold weak pointers, so a
 * walker that has left is simply passed over. Drop areas are registered by type name, not by
 * walker, which is why the newest walker of a name counts as the one to find and to drop on. The
 * callbacks also hold the parade itself, so it must outlive its timer and tweens.
 */
#include "game/stages/halloween/parade.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/stages/halloween/halloween_scene.h"
#include "game/stages/halloween/stage_layer.h"
#include "game/stages/halloween/walker_scenes.h"
#include "game/stages/kit/drop_target.h"
#include "game/stages/kit/point_space.h"
#include "game/stages/kit/tap_once.h"
#include "game/views/drop_area.h"

#include <algorithm>

namespace game::halloween {

Parade::Parade(StageLayer& layer, eng::Ref<eng::Group> walkerLayer)
    : layer_(layer), walkerLayer_(std::move(walkerLayer)) {}

void Parade::start() {
    layer_.motions().every(timer::spawner, kSpawnEvery, [this](int n) {
        ticks_ = n;
        createChara(typeOfTick(n), headsLeft(n));
    });
}

const WalkerType& Parade::typeOfTick(int n) {
    const auto types = manType();
    // Ticks count from 1, so tick 1 takes entry 0 and the tick after the last entry starts over at
    // 0. A tick below 1 is not allowed for.
    return types[static_cast<std::size_t>((n - 1) % static_cast<int>(types.size()))];
}

// Picks the pictures by what the heroine has already taken, so an item she holds is no longer
// drawn on its walker. The flags are read at the spawn; a walker already on the street changes
// only through walkFrames.
std::pair<std::string, std::string> Parade::walkPictures(const WalkerType& type) const {
    const Flags& f = layer_.flags;
    const std::string name = type.name;
    if (name == key::jason && f.hasAx) return {"nomal_walk_ono_nasi1", "nomal_walk_ono_nasi2"};
    if (name == key::monster && f.hasKey) return {"monster_walk_key_nasi1", "monster_walk_key_nasi2"};
    // This walker has three states: plain before the wolf man is met, with the cross after that,
    // and without it once she has it.
    if (name == key::ossan && f.metWolfMan && !f.hasJujika) return {"ame_jujika_walk_1", "ame_jujika_walk_2"};
    if (name == key::ossan && f.hasJujika) return {"ame_walk_1", "ame_walk_2"};
    return {"walk_1", "walk_2"};
}

std::shared_ptr<Walker> Parade::createChara(const WalkerType& type, bool isLeft) {
    if (std::string(type.name) == key::dracula && layer_.flags.hasRousoku) return nullptr;
    auto& display = app().engine().display();
    auto w = std::make_shared<Walker>();
    // Only a pointer is kept, so the type passed in must outlive the walker.
    w->type = &type;
    w->group = display.newGroup(walkerLayer_);
    auto* stage = layer_.scene()._stage;
    auto shadow = newImage(w->group, app().settings.ImgDir + "stages/halloween/2/kage.png",
                           stage ? stage->baseDir : eng::BaseDir::Resource, 0, 0);
    auto table = ExImage::createGroups({ImageSet{.images = {type.folder}, .name = type.name}}, w->group);
    w->images = table.at(type.name).image();
    w->images.show("walk_1");
    // The shadow sits at the lower edge of a centred picture: a height of 300 puts it at y 150.
    if (auto first = w->images["walk_1"]) shadow->y = first->height() / 2;
    w->group->x = kFromX;
    w->group->y = kFromY;
    w->group->alpha = 0;
    w->group->xScale = w->group->yScale = kFromScale;
    const auto [a, b] = walkPictures(type);
    walkFrames(*w, a, b);

    // The drop area ignores the group's scale: the item's point less the group's place.
    auto area = DropArea::create(0, 0, kDropSize, kDropSize, w->group);
    // A second walker of the same type registers under the same name, so drops go to the newer
    // one; leave relies on this.
    layer_.drops().addTarget(type.name, kit::DropTarget(area, kit::PointSpace::lessShift(w->group)));
    w->tapRect = display.newRect(w->group, 0, 0, kTapWidth, kTapHeight);
    w->tapRect->setFillColor(0, 0, 1);
    w->tapRect->alpha = kit::isSimulator() ? 0.3 : 0;
    // An object with alpha 0 gets no taps unless it is marked as hit-testable.
    w->tapRect->isHitTestable = true;
    // Weak, because the walker owns the rectangle and group that hold these callbacks; a shared
    // pointer would keep the walker alive through itself.
    std::weak_ptr<Walker> weak = w;
    kit::tapOnce(w->tapRect, layer_.visit(), [this, weak] {
        if (auto walker = weak.lock()) tapWalkingChara(layer_, *walker);
    });
    walkers_.push_back(w);

    auto& m = layer_.motions();
    // Growing ends after 2000 of the 6000 ms, so the walker does the last two thirds of its way at
    // full size. With a spawn every 2000 ms, about three are on the street at once.
    m.to(w->group, {.xScale = 1, .yScale = 1, .alpha = 1, .time = kGrowTime});
    m.to(w->group, {.x = isLeft ? 0 : W, .y = kToY, .time = kWalkTime,
                    .onComplete = [this, weak](eng::Ref<eng::DisplayObject>) {
                        if (auto walker = weak.lock()) leave(walker);
                    }});
    return w;
}

void Parade::walkFrames(Walker& w, const std::string& a, const std::string& b) {
    // The old cycle has to end first, or two timers would switch the same pictures when the frames
    // are changed during the walk.
    app().engine().timers().cancel(w.walk);
    for (const auto& name : {a, b}) {
        if (auto p = w.images[name]) {
            p->x = 0;
            p->y = 0;
        }
    }
    w.walk = layer_.motions().cycle(w.images, w.type->name, kFrameEvery, 0, std::vector<std::string>{a, b});
}

std::shared_ptr<Walker> Parade::find(const std::string& name) const {
    // Searched from the back, since new walkers are appended and the newest is wanted.
    for (auto it = walkers_.rbegin(); it != walkers_.rend(); ++it)
        if ((*it)->type->name == name) return *it;
    return nullptr;
}

void Parade::leave(const std::shared_ptr<Walker>& w) {
    app().engine().timers().cancel(w->walk);
    // Asked before the erase, as find would no longer see this walker afterwards. With two of one
    // name on the street, the older leaves with false and the area stays for the newer.
    const bool latest = find(w->type->name) == w;
    // The caller must hold its own shared pointer, as the tween's callback does. A reference into
    // this list would be invalid after the erase.
    std::erase(walkers_, w);
    // A later walker of the same name keeps the name's area.
    if (latest) layer_.drops().removeTarget(w->type->name);
    w->group->removeSelf();
}

} // namespace game::halloween
