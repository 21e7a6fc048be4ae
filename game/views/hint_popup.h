// HintPopup: the hints of one ending as a column of cells, "hint1", "hint2", "hint3",
// "answer", opened one at a time and strictly in order, each by a reward video: the next level
// opens when the ad layer reports "reward" or "reward-failed". One popup at a time; the flag
// and the ad listener go with the popup however it goes.
// Not here: the hint levels themselves (Hint, Ending).
#pragma once
#include "engine/anim/timers.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "game/views/stage_kit.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game {

class Ending;

class HintPopup {
public:
    static constexpr double kRetapGuard = 10000;    // ms a cell stays deaf after a request
    static constexpr double kCloseDeadTime = 1500;  // ms the close button is dead after a request

    HintPopup(eng::Ref<eng::Group> group, kit::FrameHooks hooks, std::function<void()> onComplete = {});

    // Set before show().
    Ending*& ending() { return s_->ending; }
    std::function<void()>& onOpen() { return s_->onOpen; }
    std::function<void()>& onClose() { return s_->onClose; }

    // Nothing when another hint popup is open.
    void show();
    bool requested() const { return s_->requested; }
    bool shown() const { return s_->shown; }
    eng::Ref<eng::Group> group() const { return s_->group; }
    // The cell of a level (by name), while shown.
    eng::Ref<eng::Group> cell(const std::string& level) const;

    // The one-at-a-time flag shared by every hint popup.
    static bool isOpen();

private:
    struct State {
        eng::Ref<eng::Group> group, inner, contents;
        eng::Ref<eng::Image> bg, close;
        Ending* ending = nullptr;
        kit::FrameHooks hooks;
        std::function<void()> onComplete, onOpen, onClose;
        std::map<std::string, eng::Ref<eng::Group>> cells;
        std::optional<std::uint64_t> adListener;
        bool requested = false, shown = false, closeLive = true, ownsFlag = false, closed = false;
        ~State();  // a popup removed unclosed clears the flag and its ad listener
    };
    using StatePtr = std::shared_ptr<State>;
    static void showContents(const StatePtr& s, bool rewarded);
    static void makeCell(const StatePtr& s, int index, int count, const std::string& level, bool rewarded);
    static bool lockedTap(const StatePtr& s, int index, const std::shared_ptr<bool>& canTap);
    static void request(const StatePtr& s);
    static void adEvent(const StatePtr& s, const eng::Json& e);
    static void removeListener(State& s);
    static void answerView(const StatePtr& s, const std::string& text);
    static void closeTap(const StatePtr& s);
    StatePtr s_;
};

} // namespace game
