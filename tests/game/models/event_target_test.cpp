/*
 * Exercises the typed event target with a small event struct. Typed listeners get the event
 * itself, while listeners on the underlying dispatcher get its name, a JSON description and an
 * object, which the two free functions beside the struct provide. One case pins the order of calls
 * when a listener dispatches again, the other the removal of a listener by its id.
 */
#include "game/models/event_target.h"

#include <gtest/gtest.h>

namespace {

struct Ev {
    std::string name;
    int value = 0;
};
eng::Json eventData(const Ev& e) { return {{"value", e.value}}; }
std::any eventObject(const Ev& e) { return e.value; }
struct Target : game::EventTarget<Ev> {};

} // namespace

TEST(EventTarget, TypedListenersGetTheirEventAlsoWhenDispatchesNest) {
    Target t;
    std::vector<std::string> calls;
    t.addEventListener("outer", [&](const Ev& e) {
        calls.push_back("outer " + std::to_string(e.value));
        // A dispatch inside a listener runs to its end before the next outer listener, so "inner
        // 2" lands between "outer 1" and "outer again 1".
        t.dispatchEvent({"inner", 2});
    });
    t.addEventListener("inner", [&](const Ev& e) { calls.push_back("inner " + std::to_string(e.value)); });
    t.addEventListener("outer", [&](const Ev& e) { calls.push_back("outer again " + std::to_string(e.value)); });
    // The platform dispatcher's own listeners see the name and the JSON description.
    t.dispatcher().addEventListener("outer", [&](const eng::Event& e) {
        calls.push_back("raw " + e.name + " " + e["value"].dump() + " " + std::to_string(std::any_cast<int>(e.target)));
    });

    t.dispatchEvent({"outer", 1});
    EXPECT_EQ(calls, (std::vector<std::string>{"outer 1", "inner 2", "outer again 1", "raw outer 1 1"}));
}

TEST(EventTarget, RemovedListenerHearsNothingMore) {
    Target t;
    int heard = 0;
    auto id = t.addEventListener("x", [&](const Ev&) { ++heard; });
    t.dispatchEvent({"x"});
    EXPECT_TRUE(t.removeEventListener(id));
    // The id is spent by the first removal, so a second one returns false.
    EXPECT_FALSE(t.removeEventListener(id));
    t.dispatchEvent({"x"});
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(t.listenerCount("x"), 0u);
}
