/*
 * Brings the house to one step before a chosen ending and then takes that step separately, so that
 * a test can check the state in between and time the ending from the decisive act.
 */
#include "house_moves.h"

#include "game/stages/kareshi_sagasu/house_art.h"

#include <gtest/gtest.h>

namespace house_test {

using namespace game::kareshi_sagasu;

void waitForTaps(World& w) {
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(w.waitFor([&] { return !w.house()->tapFilter()->isBlocking(); }, 6000));
}

void prepareEnding(World& w, int n) {
    switch (n) {
    case 1:
        w.dropRocket();
        ASSERT_TRUE(w.pickUp("match"));
        break;
    case 2:
        w.holdHammer();
        for (int blow = 0; blow < 3; ++blow) {
            // Three blows here and the fourth in decisiveAct. Each wait is needed because the next
            // tap would otherwise meet a blocked filter.
            ASSERT_TRUE(w.tapArea("yukaShippai"));
            waitForTaps(w);
        }
        break;
    case 3:
        w.holdHammer();
        ASSERT_TRUE(w.tapArea("kabeShippaiTana"));
        waitForTaps(w);
        for (int blow = 0; blow < 2; ++blow) {
            ASSERT_TRUE(w.tapArea("hibiArea"));
            waitForTaps(w);
        }
        break;
    case 4:
        w.holdHammer();
        w.feedDog();
        for (int blow = 0; blow < 2; ++blow) {
            ASSERT_TRUE(w.tapArea("hashiraKuzusu"));
            waitForTaps(w);
        }
        break;
    default: FAIL() << "no ending " << n;
    }
}

// Returns without waiting, so kEndingAt counts from here.
void decisiveAct(World& w, int n) {
    switch (n) {
    case 1: ASSERT_TRUE(w.give("match", key::hanabi, "normal")); break;
    case 2: ASSERT_TRUE(w.tapArea("yukaShippai")); break;
    case 3: ASSERT_TRUE(w.tapArea("hibiArea")); break;
    case 4: ASSERT_TRUE(w.tapArea("hashiraKuzusu")); break;
    default: FAIL() << "no ending " << n;
    }
}

} // namespace house_test
