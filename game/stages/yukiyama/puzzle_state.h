// The snow mountain's puzzle state: where the ladder, the empty pot and the fish are (the only
// things that go back and forth), and the flags and counters that only move forward.
#pragma once
#include <array>

namespace game::yukiyama {

struct PuzzleState {
    // The lodge and the ladder.
    bool lodgeOpened = false;
    bool onWall = false, onLake = false;
    // The pot and the brazier.
    int yukiBallNum = 0;
    bool onHibachi = false, got = false;
    bool isFire = false;
    bool gotNabe = false;  // the pot taken off snowball 2
    bool setFish = false;  // the fish on the grill
    std::array<bool, 3> onNabe{};  // snowballs 1 to 3 taken
    bool climbing = false;  // for the roof's snowball
    // What lies around.
    bool woodTaken = false;
    std::array<bool, 3> dug{};  // snow patches 1 to 3
    bool isAna = false;         // the match shows
    bool matchTaken = false;
    int holuCount = 1;
    bool exist = true;          // the mound still covers the cooler box
    bool moundGone = false;     // no picture of it is left
    bool boxOpened = false;
    bool drillTaken = false, rodTaken = false;
    int holuNum = 0;                 // digs at the bear's snow
    bool bearSnowAnswers = true;
    bool kareshiAnswers = true, lakeAnswers = true;
};

} // namespace game::yukiyama
