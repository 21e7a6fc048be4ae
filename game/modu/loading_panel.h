// The common library's "Loading" panels: one slot shared by loadingModal, loadingModal1 and
// loadingModal2, so each call first removes the panel before it. Pictures come from the game's
// picture folder. Not the please-wait overlay (please_wait.h).
#pragma once
#include "engine/display/group.h"

#include <optional>

namespace game {

// The spinner turns this far over this long, then stops (half a turn a second).
inline constexpr double kSpinnerDegrees = 18000;
inline constexpr double kSpinnerMs = 100000;
// The dotted panel shows one more dot every this long, and starts again after three.
inline constexpr double kDotStepMs = 500;

// The panel with its background's and its own centre at (x1, y1) of its parent (x and y cancel
// out); in group when given. The background swallows touches unless touchFoucs is 1; filter
// darkens it.
eng::Ref<eng::Group> loadingModal(double x, double y, eng::Ref<eng::Group> group, double x1, double y1, double width,
                                  double height, bool filter, int touchFoucs);

struct LoadingModal1Options {
    std::optional<double> x{}, y{};  // the panel's place; the background is centred on the origin
    double width = 0, height = 0;
    bool filter = false;
    int touchFoucs = 0;
    eng::Ref<eng::Group> group{};
};
void loadingModal1(const LoadingModal1Options& option);

struct LoadingModal2Options {
    std::optional<double> x{}, y{};           // default: the content centre
    std::optional<double> width{}, height{};  // both given: a background that swallows touches
    eng::Ref<eng::Group> group{};
};
// The dotted panel; its dot cycle stops once the panel is gone.
void loadingModal2(const LoadingModal2Options& option);

// Removes the panel in the slot, if any.
void removeLoadingModal();

} // namespace game
