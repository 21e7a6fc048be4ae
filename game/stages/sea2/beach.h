// Beach: what keeps the beach moving. The background scrolls without end; the
// passers-by cross once each by their timetable; the fish and the puffer swim
// to and fro. The beach stops and goes again (only the background and what
// stands on the beach), and the hold keeps every passer-by where it is from
// then on, through its tweens' own start and resume hooks, so that no resume of
// all tweens can let a held one go. Not here: what the player does with them
// (the stage layer).
#pragma once
#include "engine/anim/tweens.h"
#include "engine/display/group.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"
#include "game/stages/sea2/transitions.h"

#include <vector>

namespace game::sea2 {

// One passer-by of the timetable.
struct PasserBy {
    const char* key;
    bool stands; // stops and goes with the beach
    double startsAfter;
};
const std::vector<PasserBy>& timetable();

class Beach {
public:
    static constexpr const char* kPassersTag = "appearCharas";

    Beach(kit::Motions& m, const kit::ImageGroups& groups, Transitions& transitions)
        : m_(m), groups_(groups), transitions_(transitions) {}

    void startPassersBy();
    void startSwimmers();
    // The fish's and the puffer's removal: hidden, their start and frames
    // stopped, the swim cancelled.
    void removeFish();
    void removePuffer();

    // The background layer's endless scroll.
    void moveBg(eng::Ref<eng::Group> bgLayer);
    // The background and what stands on the beach stop, or go again; the rest
    // goes on.
    void stopBg();
    void resumeBg();
    // Every passer-by stays where it is from now on; nothing clears it.
    void stayChara() { stopedBg_ = true; }
    bool stopedBg() const { return stopedBg_; }

    const std::vector<eng::TweenHandle>& stayer() const { return stayer_; }
    eng::TweenHandle bgTransition() const { return bg_; }

private:
    void removeSwimmer(const char* key, const char* start, const char* frames, const char* swim);
    void hold(const eng::Ref<eng::DisplayObject>& target) const;

    kit::Motions& m_;
    const kit::ImageGroups& groups_;
    Transitions& transitions_;
    std::vector<eng::TweenHandle> stayer_;
    eng::TweenHandle bg_;
    bool stopedBg_ = false;
};

} // namespace game::sea2
