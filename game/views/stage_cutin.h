// StageCutin: the title cut-in of a stage, 2750 ms — the stage's name over a background while
// the dog performs and the sparkles twinkle. pause() stops its own timers (the 1250 ms timer,
// the two frame loops and the 1500 ms timer) and resume() starts them again, so a pause delays
// the end by as long as it lasts. At the end it removes itself and runs onComplete.
#pragma once
#include "engine/anim/timers.h"
#include "engine/display/group.h"
#include "engine/display/text.h"
#include "game/modu/ex_image.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class Stage;

class StageCutin : public std::enable_shared_from_this<StageCutin> {
public:
    static constexpr double kLength = 2750, kLoopStart = 1250;  // ms

    // The cut-in in group (required), already running.
    static std::shared_ptr<StageCutin> create(eng::Ref<eng::Group> group, const Stage& stage,
                                              std::function<void()> onComplete = {});
    ~StageCutin();

    void pause();
    void resume();
    // Cancels every timer and removes the group; onComplete does not run.
    void remove();

    // 50 for a name of 31 to 36 bytes, else 60.
    static double titleSize(const std::string& name);

    eng::Ref<eng::Group> group() const { return group_; }
    eng::Ref<eng::Text> title() const { return title_; }
    ExImage& dog() { return buruzo_; }
    ExImage& sparkles() { return kirakira_; }
    std::vector<eng::TimerHandle> activeTimers;
    const std::map<std::string, eng::TimerHandle>& ownTimers() const { return timers_; }

private:
    StageCutin() = default;
    void build(eng::Ref<eng::Group> parent, const Stage& stage);
    void start();
    void loops();
    void finish();

    eng::Ref<eng::Group> group_;
    eng::Ref<eng::Text> title_;
    ExImage buruzo_, kirakira_;
    std::map<std::string, eng::TimerHandle> timers_;
    eng::TimerHandle intro_;
    std::function<void()> onComplete_;
};

} // namespace game
