// ReviewPopup: the last popup of the finale. On iOS 10.3 and later it asks the store-review
// plug-in for the system's prompt and shows a panel leading back to the title; elsewhere it
// offers the review page, opened outside the app, and thanks the player who comes back more
// than 10 s after leaving for it. Its close returns to the start screen (with the tutorial after
// the normal end), under the launch picture that fades away on its own.
// Not here: the review page, the system prompt.
#pragma once
#include "engine/display/group.h"
#include "game/views/stage_select/stage_select_hooks.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

class ReviewPopup {
public:
    static constexpr double kPanelDelay = 3000;       // ms before the iOS panel fades in
    static constexpr std::int64_t kAwayForThanks = 10'000'000;  // µs away before a thanks
    static constexpr double kLaunchCoverFade = 1000, kLaunchWait = 2000, kLaunchFade = 500;  // ms
    static constexpr const char* kLaunchPicture = "Default-568h@2x.png";

    // onClose runs once when the popup returns to the title; endType "true" skips the tutorial.
    static eng::Ref<eng::Group> create(RoadPtr road, eng::Ref<eng::Group> group, std::function<void()> onClose = {},
                                       const std::string& endType = "normal");
    // The first four characters of a version text as a number (0 for none or no number).
    static double versionNumber(const std::string& version);
    // iOS from 10.3 on gets the system prompt.
    static bool usesSystemPrompt(const std::string& platform, const std::string& version);

private:
    struct State;
    static void buildPrompt(const std::shared_ptr<State>& s);
    static void buildPage(const std::shared_ptr<State>& s);
    static void onSystem(const std::shared_ptr<State>& s, const std::string& type);
    static void returnToTitle(const std::shared_ptr<State>& s);
    static void layLaunchPicture();
};

} // namespace game
