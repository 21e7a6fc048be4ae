/*
 * Plays small keyed animations through an animation state and checks both the resulting bone pose
 * and the exact order of callbacks. A rig joins the skeleton data, the mix times, the skeleton and
 * the state, and logs what the state reports; each step first updates the state's time and then
 * applies the pose. The blend tests read the pose after chosen steps, while the callback tests
 * compare the log. The later tests change or destroy the state from inside its own callbacks, so
 * the stepping code checks that the state still exists.
 */
#include "skeleton_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using skeleton_test::readJson;

// "walk" lasts 1 s and has events at both ends and in between. "a" and "b" hold constant values,
// so a blended pose depends on the mix share alone and not on the time in the animation. Only "a"
// keys scale, which shows what happens to a property the other one leaves out.
const char* kJson = R"({"bones": [{"name": "root"}, {"name": "b", "parent": "root"}],
  "events": {"start": {}, "mid": {"int": 2, "float": 0.5, "string": "half"}, "end": {}},
  "animations": {
    "walk": {"bones": {"b": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}},
             "events": [{"time": 0, "name": "start"}, {"time": 0.3, "name": "mid"}, {"time": 1, "name": "end"}]},
    "a": {"bones": {"b": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}],
                          "translate": [{"time": 0, "x": 10}, {"time": 1, "x": 10}],
                          "scale": [{"time": 0, "x": 2, "y": 2}, {"time": 1, "x": 2, "y": 2}]}}},
    "b": {"bones": {"b": {"rotate": [{"time": 0, "angle": 90}, {"time": 1, "angle": 90}],
                          "translate": [{"time": 0, "x": 30}, {"time": 1, "x": 30}]}}}}})";

// A skeleton, its state and a log of every callback the state hears.
struct Rig {
    std::shared_ptr<const eng::skel::SkeletonData> data = readJson(kJson);
    std::shared_ptr<eng::skel::AnimationStateData> mixes = std::make_shared<eng::skel::AnimationStateData>(data);
    eng::skel::Skeleton skeleton{data};
    std::unique_ptr<eng::skel::AnimationState> state = std::make_unique<eng::skel::AnimationState>(mixes);
    std::vector<std::string> log;

    Rig() { listen(*state); }

    // Callbacks are logged with a prefix and events by bare name: "start walk" is the animation
    // starting, while "start" is the event keyed at 0 s. The lambdas hold this, so the rig must
    // stay where it was built. A test that assigns one of these listeners replaces its logging.
    void listen(eng::skel::AnimationListeners& l) {
        l.onStart = [this](eng::skel::TrackEntry& e) { log.push_back("start " + e.animationName()); };
        l.onComplete = [this](eng::skel::TrackEntry& e) { log.push_back("complete " + e.animationName()); };
        l.onEnd = [this](eng::skel::TrackEntry& e) { log.push_back("end " + e.animationName()); };
        l.onEvent = [this](eng::skel::TrackEntry&, const eng::skel::Event& ev) { log.push_back(ev.data->name); };
    }

    // Advances in steps of dt for the given time; stops early once the state is gone.
    void run(double seconds, float dt) {
        // The small margin keeps a rounded sum of steps that falls just short of the end from
        // adding one step too many.
        for (double t = 0; t < seconds - 1e-9 && state; t += dt) step(dt);
    }
    void step(float dt) {
        state->update(dt);
        // A callback may have reset the state during the update, and applying would then go
        // through a null pointer. run() makes the same test before each step.
        if (!state) return;
        state->apply(skeleton);
    }
    // Index 1 is bone "b", the only one the animations key; its setup pose is x 0, rotation 0 and
    // scale 1.
    const eng::skel::BoneLocal& bone() const { return skeleton.bones()[1].local; }
};

TEST(AnimationState, EventsFireOnceEachAtTheirTimesAlsoAcrossLoops) {
    // In 2.5 s the 1 s loop completes twice and gets halfway through a third pass, past "mid" at
    // 0.3 s. At each loop point "end" comes before the completion, and "start" of the next pass
    // after it.
    const std::vector<std::string> expected = {"start walk", "start", "mid", "end", "complete walk", "start",
                                               "mid", "end", "complete walk", "start", "mid"};
    // The steps range from many frames per loop to one that crosses two loop points at once; the
    // log must not depend on the frame rate.
    for (float dt : {1.0f / 60, 0.1f, 0.5f, 2.5f}) {
        Rig rig;
        rig.state->setAnimation(0, "walk", true);
        rig.run(2.5, dt);
        EXPECT_EQ(rig.log, expected) << "step " << dt;
    }
}

TEST(AnimationState, OneShotCompletesOnceAndEndsWhenCleared) {
    Rig rig;
    rig.state->setAnimation(0, "walk", false);
    rig.run(3, 1.0f / 60);
    // Two seconds after its last key the animation is still current: completing does not end it,
    // so no "end walk" has been logged yet.
    EXPECT_EQ(rig.log, (std::vector<std::string>{"start walk", "start", "mid", "end", "complete walk"}));
    rig.state->clearTracks();
    EXPECT_EQ(rig.log.back(), "end walk");
    EXPECT_EQ(rig.state->current(0), nullptr);
}

TEST(AnimationState, EventCarriesValuesAndEntryListenersRunBeforeTheStates) {
    Rig rig;
    auto entry = rig.state->setAnimation(0, "walk", true);
    std::vector<std::string> order;
    entry->onEvent = [&](eng::skel::TrackEntry& e, const eng::skel::Event& ev) {
        if (ev.data->name != "mid") return;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s %d %.2f %s %.2f", e.animationName().c_str(), ev.intValue, ev.floatValue,
                      ev.stringValue.c_str(), ev.time);
        order.push_back(std::string("entry ") + buf);
    };
    // Replaces the rig's logging listener; the shared order list then shows which of the two
    // listeners ran first.
    rig.state->onEvent = [&](eng::skel::TrackEntry&, const eng::skel::Event& ev) {
        if (ev.data->name == "mid") order.push_back("state");
    };
    rig.run(0.5, 0.1f);
    // The key at 0.3 s gives only a name, so 2, 0.50 and "half" come from the event's definition.
    EXPECT_EQ(order, (std::vector<std::string>{"entry walk 2 0.50 half 0.30", "state"}));
}

TEST(AnimationState, CrossFadeBlendsBothAnimationsAtMidMix) {
    Rig rig;
    rig.state->setAnimation(0, "a", true);
    // The track was empty, so "a" applies in full from the first step, with nothing to fade from.
    rig.step(0.1f);
    EXPECT_FLOAT_EQ(rig.bone().x, 10);
    EXPECT_FLOAT_EQ(rig.bone().scaleX, 2);

    rig.log.clear();
    auto b = rig.state->setAnimation(0, "b", true);
    EXPECT_FLOAT_EQ(b->mixDuration, 0.2f);
    rig.step(0.1f);   // half of the default 0.2 s mix
    // At half the mix, rotation goes from 0 to 90 and gives 45, and x goes from 10 to 30 and gives
    // 20.
    EXPECT_NEAR(rig.bone().rotation, 45, 1e-3);
    EXPECT_NEAR(rig.bone().x, 20, 1e-3);
    EXPECT_NEAR(rig.bone().scaleX, 1.5, 1e-3);   // only "a" keys it: back towards setup
    EXPECT_EQ(rig.log, (std::vector<std::string>{"start b"}));

    rig.step(0.1f);
    EXPECT_NEAR(rig.bone().rotation, 90, 1e-3);
    EXPECT_NEAR(rig.bone().x, 30, 1e-3);
    EXPECT_NEAR(rig.bone().scaleX, 1, 1e-3);
    // The replaced animation ends only when the fade is over, not when the new one is set.
    EXPECT_EQ(rig.log, (std::vector<std::string>{"start b", "end a"}));
}

TEST(AnimationState, PerPairMixAndNoMixAfterClearing) {
    Rig rig;
    // Set before the switch to "b", because the new entry already carries its mix duration when
    // setAnimation returns.
    rig.mixes->setMix("a", "b", 0.4f);
    EXPECT_THROW(rig.mixes->setMix("a", "nope", 1), eng::skel::SkeletonError);
    rig.state->setAnimation(0, "a", true);
    rig.step(0.1f);
    rig.state->setAnimation(0, "b", true);
    rig.step(0.1f);
    // 0.1 s of the 0.4 s mix is a quarter: 90 * 0.25 = 22.5, and 10 + 20 * 0.25 = 15.
    EXPECT_NEAR(rig.bone().rotation, 22.5, 1e-3);
    EXPECT_NEAR(rig.bone().x, 15, 1e-3);

    // Cleared tracks: the next animation starts at once, without a fade.
    rig.state->clearTracks();
    rig.state->setAnimation(0, "a", true);
    // So short a step would leave the pose near the old 15 and 22.5 if a fade were running.
    rig.step(0.01f);
    EXPECT_NEAR(rig.bone().x, 10, 1e-3);
    EXPECT_NEAR(rig.bone().rotation, 0, 1e-3);
}

TEST(AnimationState, HigherTracksLayerOverLowerOnesByTheirAlpha) {
    Rig rig;
    rig.state->setAnimation(0, "a", true);
    auto top = rig.state->setAnimation(1, "b", true);
    top->alpha = 0.5f;
    rig.step(0.1f);
    EXPECT_NEAR(rig.bone().x, 20, 1e-3);          // halfway from a's 10 to b's 30
    EXPECT_NEAR(rig.bone().rotation, 45, 1e-3);
    EXPECT_NEAR(rig.bone().scaleX, 2, 1e-3);      // only a keys it
    // Track 0 writes its 10 again before track 1 blends over it. Blending onto last frame's 20
    // would give 25 and creep towards 30.
    rig.step(0.1f);
    EXPECT_NEAR(rig.bone().x, 20, 1e-3);          // no drift from frame to frame

    rig.state->clearTrack(1);
    // With the upper layer gone, one step of the lower track restores its own pose in full.
    rig.step(0.1f);
    EXPECT_NEAR(rig.bone().x, 10, 1e-3);
    EXPECT_NEAR(rig.bone().rotation, 0, 1e-3);
    EXPECT_EQ(rig.state->current(1), nullptr);
    EXPECT_EQ(rig.state->current(0)->animationName(), "a");
}

TEST(AnimationState, TimeScalesMultiplyAndQueuedAnimationsFollow) {
    Rig rig;
    rig.state->timeScale = 2;
    auto walk = rig.state->setAnimation(0, "walk", false);
    walk->timeScale = 0.5f;
    rig.step(0.25f);
    // Both scales apply: 0.25 * 2 * 0.5 = 0.25.
    EXPECT_DOUBLE_EQ(walk->trackTime(), 0.25);

    auto next = rig.state->addAnimation(0, "b", false, 0);
    // A delay of 0 asks for a computed one: 1 s of "walk" less the default 0.2 s mix is 0.8, so
    // the fade finishes as "walk" does.
    EXPECT_FLOAT_EQ(next->delay, 0.8f);   // the end of "walk" less the mix
    rig.step(0.6f);                       // walk at 0.85
    EXPECT_EQ(rig.state->current(0), next);
    EXPECT_EQ(rig.state->current(0)->mixingFrom(), walk.get());
    // "walk" reached 0.85, which is 0.05 past the delay, and the next entry starts with that
    // remainder instead of losing it.
    EXPECT_NEAR(next->trackTime(), 0.05, 1e-6);
    EXPECT_THROW(rig.state->setAnimation(0, "missing", false), eng::skel::SkeletonError);
    EXPECT_THROW(rig.state->setAnimation(-1, "walk", false), eng::skel::SkeletonError);
}

TEST(AnimationState, ClearingFromInsideACompletionIsSafe) {
    Rig rig;
    rig.state->onComplete = [&](eng::skel::TrackEntry& e) {
        rig.log.push_back("complete " + e.animationName());
        // Clears the track whose completion is being reported. "end walk" is logged from within
        // this call, and the rest of the 3 s adds nothing.
        rig.state->clearTracks();
    };
    rig.state->setAnimation(0, "walk", true);
    rig.run(3, 1.0f / 60);
    EXPECT_EQ(rig.log, (std::vector<std::string>{"start walk", "start", "mid", "end", "complete walk", "end walk"}));
}

TEST(AnimationState, DestroyingTheStateFromInsideItsCallbacksIsSafe) {
    // The three rounds destroy the state from an entry's event, from the state's own event and
    // from the end of a cleared track.
    for (int which = 0; which < 3; ++which) {
        Rig rig;
        // Taken while the state lives; it expires with the state, so code holding it can tell
        // afterwards that the state is gone.
        auto lifeline = rig.state->lifeline();
        auto entry = rig.state->setAnimation(0, "walk", true);
        auto destroy = [&rig] { rig.state.reset(); };
        if (which == 0) entry->onEvent = [&](eng::skel::TrackEntry&, const eng::skel::Event& ev) { if (ev.data->name == "mid") destroy(); };
        if (which == 1) rig.state->onEvent = [&](eng::skel::TrackEntry&, const eng::skel::Event& ev) { if (ev.data->name == "mid") destroy(); };
        if (which == 2) rig.state->onEnd = [&](eng::skel::TrackEntry&) { destroy(); };
        if (which == 2) rig.state->clearTrack(0);
        else rig.run(2, 0.5f);
        EXPECT_EQ(rig.state, nullptr) << which;
        EXPECT_TRUE(lifeline.expired()) << which;
        EXPECT_EQ(entry->animationName(), "walk");   // entries outlive the state
    }
}

TEST(AnimationState, ReplacingAnimationsAndListenersFromInsideCallbacks) {
    Rig rig;
    auto entry = rig.state->setAnimation(0, "walk", true);
    int replaced = 0;
    eng::skel::TrackEntry* raw = entry.get();
    // The first event swaps this listener for one that counts. The raw pointer is captured because
    // a shared one, stored in the entry's own listener, would keep the entry alive for good.
    entry->onEvent = [&, raw](eng::skel::TrackEntry&, const eng::skel::Event&) {
        raw->onEvent = [&](eng::skel::TrackEntry&, const eng::skel::Event&) { ++replaced; };
    };
    rig.state->onEvent = [&](eng::skel::TrackEntry&, const eng::skel::Event& ev) {
        rig.log.push_back(ev.data->name);
        if (ev.data->name == "mid") rig.state->setAnimation(0, "a", false);
    };
    // One step crosses both "start" and "mid": the first event replaces the entry's listener, and
    // the second must already reach the new one, hence a count of 1.
    rig.run(0.5, 0.5f);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(rig.state->current(0)->animationName(), "a");
    EXPECT_EQ(rig.log, (std::vector<std::string>{"start walk", "start", "mid", "start a"}));

    // clearListeners from inside: later callbacks no longer reach the state's listeners.
    Rig quiet;
    // Replaces the logging start listener, then removes the rest on its first call. Two loops of
    // events and completions therefore leave the log empty.
    quiet.state->onStart = [&](eng::skel::TrackEntry&) { quiet.state->clearListeners(); };
    quiet.state->setAnimation(0, "walk", true);
    quiet.run(2, 0.1f);
    EXPECT_TRUE(quiet.log.empty());
}

TEST(AnimationState, IdleStateLeavesThePoseAlone) {
    Rig rig;
    rig.skeleton.bones()[1].local.x = 7;
    rig.run(1, 0.1f);
    // With no animation on any track, applying must not reset bones to their setup pose, or a pose
    // set by hand would be lost.
    EXPECT_FLOAT_EQ(rig.bone().x, 7);
    EXPECT_TRUE(rig.log.empty());
}

} // namespace
