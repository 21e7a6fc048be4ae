// The five heat flags of a visit: won on the three floors, none ever lost. How many hold is the
// boyfriend's sweat phase; all five make the mannequin's tap the clear ending.
#pragma once

namespace game::depart {

struct HeatFlags {
    bool isStoveOn = false;
    bool isScarfUsed = false;
    bool isUwagiUsed = false;
    bool hasMacho = false;
    bool hasOdebu = false;

    // `asePhase`: 0 to 5.
    int asePhase() const { return isStoveOn + isScarfUsed + isUwagiUsed + hasMacho + hasOdebu; }
    bool all() const { return asePhase() == 5; }
};

// The boyfriend's wobble period at a sweat phase: he shakes faster the hotter he is.
inline double wobbleEvery(int asePhase) { return 1100.0 - 200.0 * asePhase; }

} // namespace game::depart
