#include "game/models/event_target.h"

#include <gtest/gtest.h>

namespace {

struct Ev {
    std::string name;
};
struct Target : game::EventTarget<Ev> {};

} // namespace

TEST(EventTarget, ListenersRunInOrderByNameAndRemovalTakesEffectAtOnce) {
    Target t;
    std::vector<std::string> calls;
    Target::ListenerId b = 0;
    t.addEventListener("x", [&](const Ev&) {
        calls.push_back("a");
        t.removeEventListener("x", b);  // b, later in the list, is not called for this event
        t.addEventListener("x", [&](const Ev&) { calls.push_back("late"); });
    });
    b = t.addEventListener("x", [&](const Ev&) { calls.push_back("b"); });
    t.addEventListener("y", [&](const Ev&) { calls.push_back("y"); });
    t.addEventListener("x", [&](const Ev&) { calls.push_back("c"); });

    t.dispatchEvent({"x"});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(t.listenerCount("x"), 3u);  // a, c, and the one a added
    calls.clear();
    t.dispatchEvent({"z"});
    EXPECT_TRUE(calls.empty());
}
