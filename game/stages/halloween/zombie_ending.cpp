// Ending 2: the key opens the left door, two zombies come out, and the zombie skeleton plays the
// rest behind a black cover.
#include "engine/anim/easing.h"
#include "game/app.h"
#include "game/stages/halloween/halloween_scene.h"
#include "game/stages/halloween/stage_layer.h"
#include "game/stages/halloween/street_endings.h"
#include "game/stages/kit/skeleton_listeners.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game::halloween {

namespace {

using Names = std::vector<std::string>;

constexpr double kDoorZoomX = 210, kDoorZoomY = 570;
// These times all count from the start of the ending. The second zombie sets off at 5000 and
// slides for 1000, arriving just as the last part begins at 6000; the first, from 4000 and for
// 3000, is still walking then.
constexpr double kDoorOpensAt = 1000, kZombiesOutAt = 3000, kZombie1At = 4000, kZombie2At = 5000, kToAnimationAt = 6000;
constexpr double kJumpHeight = 100, kJumpTime = 200, kJumpUpDelay = 200, kJumpDownDelay = 400;
constexpr double kShiverAfter = 700;
constexpr int kShivers = 70, kShiverDelta = 2;
constexpr double kZombieEvery = 500, kZombie1ToX = 100, kZombie1Time = 3000, kZombie2ToX = 50, kZombie2Time = 1000;
constexpr int kZombie1Frames = 6, kZombie2Frames = 4;
constexpr double kDissolveEvery = 200, kCostumeGoneAfter = 500, kCoverAfter = 1500;
constexpr int kDissolveFrames = 4;

// Pairs each skeleton event with its sound; two events may share a file. The list is static, so
// the reference handed out stays valid.
const std::vector<std::pair<const char*, const char*>>& zombieSounds() {
    static const std::vector<std::pair<const char*, const char*>> list = {
        {"bokosuka", "se/77bokosuka.mp3"}, {"buruzou_kiduku", "se/76eat.mp3"}, {"nemi_zombie", "se/78tako.mp3"},
        {"mogumogu", "se/80zombie.mp3"},   {"zombie_walk", "se/80zombie.mp3"}, {"pero", "se/76eat.mp3"},
        {"scream", "se/106kiduku.mp3"},
    };
    return list;
}

// Behind the black cover the street gives way to the zombies' animation.
void toAnimation(StageLayer* p) {
    p->showFadeBlackCover([p] {
        // The layer still carries the zoom on the door, and the skeleton is inserted into this
        // same layer. Without resetting scale and position, the animation would be drawn enlarged
        // and shifted. It happens in the cover's callback, so the jump back isn't made in the open
        // street.
        auto layer = p->layer();
        layer->xScale = layer->yScale = 1;
        layer->x = layer->y = 0;
        auto s = p->scene().skelo(skel::zombies);
        // The sound listeners share ownership of this object, which keeps it alive after the
        // callback has returned.
        auto m = std::make_shared<kit::Motions>(p->visit());
        for (const auto& [event, file] : zombieSounds()) {
            std::string sound = file;
            kit::onSkeletonEvent(s, p->visit(), event, [m, sound] { m->se(sound); });
        }
        // The listener is attached to the skeleton itself, so a shared pointer inside it could
        // keep the skeleton alive in a circle. The weak one avoids that, and lock() covers the
        // case that it's already gone.
        std::weak_ptr<SkeloAnimation> weak = s;
        kit::onSkeletonComplete(s, p->visit(), [p, weak](const std::string&) {
            if (auto z = weak.lock()) z->stopAnimation();
            p->completeEnding(2);
        });
        // Started after the listeners are attached, so that an event at the very beginning is not
        // lost.
        s->startAnimation();
        layer->insert(s->group());
    });
}

void doorOpens(StageLayer* p) {
    p->showPicture(key::kanojo, p->dressed("doa_akeru2", "m_doa_akeru2"));
    p->group(key::lock).hide();
    p->motions().se("se/7key.mp3");
    p->showPicture(key::doorLeft, "door_left_hiraku");
}

void zombiesOut(StageLayer* p) {
    const char* name = p->dressed("doa_akeru3", "m_doa_akeru3");
    p->showPicture(key::kanojo, name);
    auto her = p->picture(key::kanojo, name);
    // Her resting height is read before the tweens move her, so the way down ends exactly where
    // she stood.
    const double ground = her->y;
    auto& m = p->motions();
    m.to(her, {.y = ground - kJumpHeight, .time = kJumpTime, .delay = kJumpUpDelay, .transition = eng::easing::outQuad,
               .onStart = [p](eng::Ref<eng::DisplayObject>) { p->motions().se("se/1jump.mp3"); }});
    // Both tweens are created now and kept apart by their delays: up from 200 to 400, a hang of
    // 400, then down from 800 to 1000. If the second started earlier, the two would pull at the
    // same y.
    m.to(her, {.y = ground, .time = kJumpTime, .delay = kJumpUpDelay + kJumpTime + kJumpDownDelay,
               .transition = eng::easing::inQuad});
    p->at("", kShiverAfter, [p, her] {
        app().animation.vibeObj(her, nullptr, kShivers, kShiverDelta, {"up", "down", "left", "right"}, &p->visit().timers());
    });
    m.se("se/80zombie.mp3");
    p->showPicture(key::zombie1, "zombie_detekuru1_1");
}

// Steps and slide are separate, so count and time must be set together: the first zombie's six
// frames at 500 match its slide of 3000, while the second's four frames last 2000 and go on after
// its slide of 1000.
void zombieWalks(StageLayer* p, const char* groupKey, const Names& frames, int count, double toX, double time) {
    p->motions().se("se/80zombie.mp3");
    p->motions().cycle(p->group(groupKey), "", kZombieEvery, count, frames);
    p->motions().to(p->group(groupKey).group(), {.x = toX, .time = time});
}

void lastPart(StageLayer* p) {
    p->motions().bgm("bgm/19zombie.mp3");
    // In her own clothes there is nothing to dissolve, so the cover comes at once; the witch
    // costume adds 1500 before it.
    if (!p->flags.isWitch) return toAnimation(p);
    p->motions().se("se/124tokeru.mp3");
    p->showPicture(key::dissolve, "m_doa_akeru4_kouka_a");
    p->motions().cycle(p->group(key::dissolve), "", kDissolveEvery, kDissolveFrames,
                       Names{"m_doa_akeru4_kouka_a", "m_doa_akeru4_kouka_b"});
    // The costume is swapped at 500, while the effect's four frames at 200 are still playing until
    // 800, so the change happens beneath it.
    p->at("", kCostumeGoneAfter, [p] { p->showPicture(key::kanojo, "m_doa_akeru4"); });
    p->at("", kCoverAfter, [p] {
        p->group(key::dissolve).hide();
        toAnimation(p);
    });
}

} // namespace

void showFailureZombie(StageLayer& l) {
    StageLayer* p = &l;
    // The skeleton is requested at the very start, because toAnimation needs it only some six
    // seconds later and the street scenes fill the time in between.
    l.scene().loadSkeleton(skel::zombies, {});
    l.zoomIn(kDoorZoomX, kDoorZoomY);
    l.showPicture(key::kanojo, l.dressed("doa_akeru1", "m_doa_akeru1"));
    l.at(timer::doorOpens, kDoorOpensAt, [p] { doorOpens(p); });
    l.at(timer::zombiesOut, kZombiesOutAt, [p] { zombiesOut(p); });
    l.at(timer::zombie1, kZombie1At, [p] {
        zombieWalks(p, key::zombie1, Names{"zombie_detekuru1_2_1", "zombie_detekuru1_2_2"}, kZombie1Frames, kZombie1ToX,
                    kZombie1Time);
    });
    l.at(timer::zombie2, kZombie2At, [p] {
        zombieWalks(p, key::zombie2, Names{"zombie_detekuru2_1_1", "zombie_detekuru2_1_2"}, kZombie2Frames, kZombie2ToX,
                    kZombie2Time);
    });
    l.at(timer::toAnimation, kToAnimationAt, [p] { lastPart(p); });
}

} // namespace game::halloween
