#include "game/stages/kareshi_sagasu/house_taps.h"

#include "engine/anim/easing.h"
#include "game/modu/positions.h"
#include "game/stages/kareshi_sagasu/house_attempts.h"
#include "game/stages/kareshi_sagasu/house_drops.h"
#include "game/stages/kareshi_sagasu/house_steps.h"
#include "game/stages/kareshi_sagasu/house_timings.h"
#include "game/stages/kareshi_sagasu/stage_layer.h"

namespace game::kareshi_sagasu {

namespace {

// The rocket up in the house tumbles down to the floor.
bool tapRocket(StageLayer& l) {
    l.removeTapArea("hanabi");
    l.groups().show(key::fallingHanabi, "kareshi_hanabi");
    l.flags().hanabiDropped = true;
    auto& m = l.motions();
    eng::TweenParams p{.x = kRocketFallX, .y = kRocketFallY, .rotation = kRocketFallRotation, .time = kRocketFallTime,
                       .transition = eng::easing::inSine};
    auto landed = l.visit().guard([&l] {
        l.groups().show(key::hanabi, "normal");
        l.motions().se("se/1jump.mp3");
    });
    p.onStart = [landed](eng::Ref<eng::DisplayObject>) { landed(); };
    p.onComplete = [](eng::Ref<eng::DisplayObject> falling) {
        if (falling) falling->isVisible = false;
    };
    m.to(l.picture(key::fallingHanabi, "kareshi_hanabi"), std::move(p));
    return true;
}

bool tapMatch(StageLayer& l) {
    l.muteTapArea("match");
    l.group(key::match).hide();
    getItem(l, "match");
    return true;
}

bool tapHammer(StageLayer& l) {
    l.group(key::hammer).hide();
    getItem(l, "tonkachi");
    l.removeTapArea("tonkachi");
    return true;
}

void closeShelf(StageLayer& l) {
    l.groups().show(key::tvTana, "normal_1");
    l.flags().shelfOpened = false;
}

bool tapShelf(StageLayer& l) {
    auto& f = l.flags();
    if (f.shelfOpened) {
        closeShelf(l);
        return true;
    }
    l.motions().se("se/20openhuta.mp3");
    l.groups().show(key::tvTana, "open_2");
    f.shelfOpened = true;
    if (f.shelfFirst) {  // the dog food lies in the shelf until it is taken
        l.groups().show(key::dogfood, "dogfood");
        f.shelfFirst = false;
        l.muteTapArea("hashiraShippaiTana");
    }
    return true;
}

bool tapDogfood(StageLayer& l) {
    if (!l.flags().shelfOpened) return true;
    l.removeTapArea("dogfoodArea");
    getItem(l, "dogfood");
    l.group(key::dogfood).hide();
    closeShelf(l);
    l.listenTapArea("hashiraShippaiTana");
    return true;
}

// A tap wakes the sleeping dog for a while; nothing while it eats.
bool tapDog(StageLayer& l) {
    if (l.flags().isEating) return false;
    auto& m = l.motions();
    l.muteTapArea("buruzoArea");
    m.se("se/69noboru.mp3");
    m.pauseTimer(step::dogSleeps);
    m.cycle(l.group(key::buruzou), "", kDogWakeEvery, std::nullopt, std::string("okiru"));
    l.visit().after(step::dogBackToSleep, kDogAwake, [&l](const eng::TimerEvent&) {
        l.listenTapArea("buruzoArea");
        l.motions().resumeTimer(step::dogSleeps);
    });
    return false;
}

bool tapPoster(StageLayer& l) {
    l.removeTapArea("kabeShippaiTana");
    l.flags().posterDropped = true;
    l.showAnim.at(anim::posterFall)();
    l.motions().se("se/71paper.mp3");
    return true;
}

} // namespace

void posterFall(StageLayer& l) {
    l.disableTap();
    l.groups().show(key::poster, "hibi");
    auto falling = l.loadIntoScroll("1/poster/otiru_1.png");
    l.visit().after(step::posterFalling, kPosterFall, [&l, falling](const eng::TimerEvent&) {
        if (falling) falling->removeSelf();
        auto fallen = loadPositioned("1/poster/otiru_2.png", l.group(key::hideLater).group());
        fallen->x += kPosterFallShift;
        l.enableTap();
    });
}

std::function<bool()> tapHandler(StageLayer& l, Tap tap) {
    switch (tap) {
    case Tap::Hanabi: return [&l] { return tapRocket(l); };
    case Tap::Tonkachi: return [&l] { return tapHammer(l); };
    case Tap::YukaShippai: return [&l] { return floorAttempt(l); };
    case Tap::DogfoodArea: return [&l] { return tapDogfood(l); };
    case Tap::HashiraShippaiTana: return [&l] { return tapShelf(l); };
    case Tap::KabeShippaiTana: return [&l] { return tapPoster(l); };
    case Tap::Match: return [&l] { return tapMatch(l); };
    case Tap::HashiraKuzusu: return [&l] { return pillarAttempt(l); };
    case Tap::HibiArea: return [&l] { return wallCrackAttempt(l); };
    case Tap::BuruzoArea: return [&l] { return tapDog(l); };
    }
    return [] { return false; };
}

} // namespace game::kareshi_sagasu
