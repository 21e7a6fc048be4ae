/*
 * Checks how named events reach their listeners, above all when a listener changes the dispatcher
 * in the middle of a dispatch. Listeners append to local vectors or counters, and since
 * dispatchEvent returns only after they have run, the results are compared straight afterwards.
 * The later tests have a listener remove others, destroy the dispatcher or throw.
 */
#include "engine/core/dispatcher.h"
#include "engine/core/error_route.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using eng::Dispatcher;
using eng::Event;

namespace {

TEST(Dispatcher, CallsEveryListenerOfTheNameInTurnBeforeReturning) {
    Dispatcher stage;
    Dispatcher other;
    std::vector<std::string> calls;
    stage.addEventListener("dl_done", [&](const Event& e) { calls.push_back("a:" + e["stage"].get<std::string>()); });
    stage.addEventListener("dl_progress", [&](const Event&) { calls.push_back("progress"); });
    stage.addEventListener("dl_done", [&](const Event& e) { calls.push_back("b:" + e.name); });
    other.addEventListener("dl_done", [&](const Event&) { calls.push_back("other"); });

    stage.dispatchEvent(Event("dl_done", {{"stage", "mario"}}));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:mario", "b:dl_done"}));

    // A listener can get at the object the event is about.
    Dispatcher* seen = nullptr;
    // The any_cast needs the exact stored type, which is why the target is set from a Dispatcher
    // pointer; another type would throw.
    other.addEventListener("stage-clearAll", [&](const Event& e) { seen = std::any_cast<Dispatcher*>(e.target); });
    Event clearAll("stage-clearAll");
    clearAll.target = &other;
    other.dispatchEvent(clearAll);
    EXPECT_EQ(seen, &other);
    // An event made without data still answers a lookup, with a null value.
    EXPECT_TRUE(Event("x")["missing"].is_null());
    EXPECT_EQ(stage.listenerCount("dl_done"), 2u);
    EXPECT_FALSE(stage.hasListener("dl_failure"));
}

TEST(Dispatcher, ChangesDuringADispatch) {
    Dispatcher d;
    std::vector<std::string> calls;
    // Declared before the listeners because the first one captures a and b by reference and reads
    // them only when called, after both are assigned.
    eng::DispatchListenerId a = 0, b = 0, c = 0;
    a = d.addEventListener("e", [&](const Event&) {
        calls.push_back("a");
        d.removeEventListener(a);  // itself: it runs to its end
        d.removeEventListener(b);  // one not yet called: it is not called
        d.addEventListener("e", [&](const Event&) { calls.push_back("new"); });  // hears the next event
    });
    b = d.addEventListener("e", [&](const Event&) { calls.push_back("b"); });
    c = d.addEventListener("e", [&](const Event&) { calls.push_back("c"); });

    d.dispatchEvent(Event("e"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    calls.clear();
    d.dispatchEvent(Event("e"));
    // Listener a ran once and so added only one "new", which comes after c because it was
    // registered later.
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "new"}));
    EXPECT_FALSE(d.removeEventListener(a));
    EXPECT_TRUE(d.removeEventListener(c));
    // With a, b and c gone, the one "new" listener is all that is left to remove.
    EXPECT_EQ(d.removeEventListeners("e"), 1u);
}

TEST(Dispatcher, ListenerThatDestroysItsDispatcherEndsTheDispatch) {
    auto d = std::make_unique<Dispatcher>();
    int later = 0;
    // Frees the dispatcher while its dispatchEvent is still on the stack, so after this call the
    // loop must not touch its members or go on to the next listener.
    d->addEventListener("e", [&](const Event&) { d.reset(); });
    d->addEventListener("e", [&](const Event&) { ++later; });
    d->dispatchEvent(Event("e"));
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(later, 0);
}

TEST(Dispatcher, ListenerErrorLeavesThroughTheDispatchAndTheObjectStaysUsable) {
    eng::EventBus bus;
    int heard = 0;
    auto id = bus.addEventListener("remote_popup", [](const Event&) { throw eng::ScriptError("bad"); });
    bus.addEventListener("remote_popup", [&](const Event& e) { heard += e["phase"] == "closed"; });
    // The throw ends this dispatch before the second listener, so heard is still 0 here and the
    // final 1 comes from the second dispatch alone.
    EXPECT_THROW(bus.dispatchEvent(Event("remote_popup", {{"phase", "closed"}})), eng::ScriptError);
    bus.removeEventListener(id);
    bus.dispatchEvent(Event("remote_popup", {{"phase", "closed"}}));
    EXPECT_EQ(heard, 1);
}

} // namespace
