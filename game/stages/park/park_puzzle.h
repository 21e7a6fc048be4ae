// The park's rules of play: the drop areas and tap areas of the stage layer with what each tap
// and each drop does, in which state, and the decisive acts that end the stage. Balloon 1 floats
// loose, balloon 2 comes from the right clown for the nose (the left clown's red ball), balloon 3
// from the boy for the ice (bought at the stall with the money); three balloons tied to the male
// mascot clear the stage. A balloon on the female mascot, the rope on the male one and a tap on
// the boy before the ice end it in a miss.
// Not here: the endings themselves; the layer's pictures and idle play.
#pragma once
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "game/stages/kit/drop_table.h"

#include <functional>
#include <map>
#include <string>

namespace game::park {

class StageLayer;

class Puzzle {
public:
    // The drop areas, then the tap areas (bottom to top), into the stage layer.
    explicit Puzzle(StageLayer& layer);

    eng::Ref<eng::Rect> area(const std::string& key) const;
    // The item's drops follow the stage's rows.
    void watch(const std::string& key, const eng::Ref<eng::Image>& item);
    // Whether the tap area under key still has its listener.
    bool listens(const std::string& key) const;

    // A balloon (none in a replay) tied to the male mascot; true from the third on.
    bool tieBalloon(const eng::Ref<eng::Image>& balloon);

private:
    struct Area {
        eng::Ref<eng::Rect> rect;
        bool listening = true;
        bool stops = true;  // else a tap goes on to an area below it
        std::function<void()> act;
    };
    void addDropAreas();
    void addTapAreas();
    void addArea(const std::string& key, double x, double y, double w, double h, bool stops, std::function<void()> act);
    void stopListening(const std::string& key);
    bool dropped(int act, const eng::Ref<eng::Image>& item);

    void tapYatai();
    void useMoney();
    void useIce();
    void tapKigurumi();
    void tapBaloon();
    void tapBall();
    void tapRightPiero();
    void useHana();
    void tapKigurumi2();
    void tapRope();

    StageLayer& l_;
    kit::Drops drops_;
    std::map<std::string, Area> areas_;
};

} // namespace game::park
