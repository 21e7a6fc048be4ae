/*
 * Checks how the event dispatcher keeps its listeners: in the order they were added, each at most
 * once, and called in turn for every event. Listeners built here append a letter or a name to a
 * string, so one string comparison shows who was called and in what order. The removal test fixes
 * the exact outcome when the list changes while a dispatch is running.
 */
#include "engine/core/error_route.h"
#include "game/modu/object.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace game;

// Collects the letters of the listeners it makes. They keep a pointer to it, so it must outlive
// every dispatch that can reach them.
struct Recorder {
    std::string heard;
    ObjectListener make(char id, std::function<void()> also = {}) {
        return listener([this, id, also](const eng::Event&) {
            // The letter is written before the extra action runs, so a listener that removes
            // itself is still recorded for that call.
            heard += id;
            if (also) also();
        });
    }
};

TEST(ObjectDispatcherTest, AddingTwiceReturnsOneThenMinusOneAndCallsOnce) {
    auto d = object::create();
    Recorder r;
    auto a = r.make('A');
    EXPECT_EQ(d->addEventListener(a), 1);
    EXPECT_EQ(d->addEventListener(a), -1);
    d->dispatchEvent(eng::Event("reward"));
    EXPECT_EQ(r.heard, "A");
    d->removeEventListener(r.make('X'));  // never added: nothing changes
    EXPECT_EQ(d->listnersTable().size(), 1u);
}

TEST(ObjectDispatcherTest, NullListenerIsAnAssertion) {
    auto d = object::create();
    // Both forms of nothing are refused: a null pointer here, and below a listener object that
    // wraps an empty function. Neither leaves an entry in the table.
    EXPECT_THROW(d->addEventListener(nullptr), eng::ScriptError);
    try {
        d->addEventListener(listener({}));
        ADD_FAILURE() << "an empty listener was taken";
    } catch (const eng::ScriptError& e) {
        EXPECT_STREQ(e.what(), "ERROR : not found listener!");
    }
    EXPECT_TRUE(d->listnersTable().empty());
}

TEST(ObjectDispatcherTest, RemovalDuringDispatchPassesOverTheNextListenerOnce) {
    // The two strings are the letters heard in the dispatch with the removal and in the one after
    // it.
    struct Case {
        const char* name;
        char remover;      // who removes
        char removed;      // whom
        const char* first, *second;
    };
    // In the first case A leaves slot 0, B and C move down, and the dispatch goes on at slot 1,
    // which is now C: "AC" is heard, and "BC" next time. Removing a listener that is still to come
    // skips nobody else.
    const Case cases[] = {
        {"A removes itself", 'A', 'A', "AC", "BC"},
        {"B removes A (called before it)", 'B', 'A', "AB", "BC"},
        {"A removes C (before its turn)", 'A', 'C', "AB", "AB"},
        {"C removes itself (last)", 'C', 'C', "ABC", "AB"},
    };
    for (const Case& c : cases) {
        auto d = object::create();
        Recorder r;
        std::map<char, ObjectListener> ls;
        bool done = false;
        for (char id : {'A', 'B', 'C'}) {
            // The id is copied because the loop variable changes, while the map is captured by
            // reference: it is read during the dispatch, when all three listeners are in it.
            ls[id] = r.make(id, [&, id] {
                // The flag limits the removal to the first dispatch, so the second shows the
                // settled list.
                if (id == c.remover && !done) {
                    done = true;
                    d->removeEventListener(ls[c.removed]);
                }
            });
            d->addEventListener(ls[id]);
        }
        d->dispatchEvent(eng::Event("x"));
        EXPECT_EQ(r.heard, c.first) << c.name;
        r.heard.clear();
        d->dispatchEvent(eng::Event("x"));
        EXPECT_EQ(r.heard, c.second) << c.name;
    }
}

TEST(ObjectDispatcherTest, EveryListenerHearsEveryEventInOrder) {
    auto d = object::create();
    std::string heard;
    auto a = listener([&](const eng::Event& e) { heard += "a:" + e.name + " "; });
    auto b = listener([&](const eng::Event& e) { heard += "b:" + e.name + " "; });
    d->addEventListener(a);
    d->addEventListener(b);
    eng::Event e("interstitial", {{"phase", "showed"}});
    d->dispatchEvent(e);
    d->dispatchEvent(eng::Event("reward"));
    EXPECT_EQ(heard, "a:interstitial b:interstitial a:reward b:reward ");
}

} // namespace
