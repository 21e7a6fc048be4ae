// DlPopup: the download popup of one stage. show() decides: the progress view when the stage
// is downloading, the completion at once when it is downloaded, an alert naming the stage whose
// download runs when it is another's, and otherwise the offer with its pulsing button. The
// popup follows its stage's "dl_progress", "dl_done" and "dl_failure" until it closes; a tap on
// it anywhere but the button closes it and leaves the download running.
// The completion closes the popup first, then runs onDlComplete, or without one changes to
// "scenes.stage_title" with the stage's id as `stage`.
#pragma once
#include "engine/display/group.h"
#include "engine/display/text.h"
#include "game/modu/ex_image.h"
#include "game/views/stage_select/stage_select_hooks.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class Stage;

class DlPopup : public std::enable_shared_from_this<DlPopup> {
public:
    static constexpr const char* kBusyFormat = "現在「%s」のデータDL中です。しばらくお待ちください";
    static constexpr const char* kFailureTitle = "ダウンロード失敗";
    static constexpr const char* kFailureMessage = "時間を空けて再度お試しください";

    // The popup, hidden until show(); group absent: on the display root, above every scene.
    static std::shared_ptr<DlPopup> create(RoadPtr road, eng::Ref<eng::Group> group, Stage& stage,
                                           std::function<void()> onDlComplete = {});
    ~DlPopup();

    void show();
    void showDl();
    void showProgress();
    // Removes the listeners and the popup and undoes the ad hide; once.
    void close();

    eng::Ref<eng::Group> group() const { return group_; }
    eng::Ref<eng::Text> percentText() const { return percent_; }
    bool isClosed() const { return closed_; }

private:
    DlPopup(RoadPtr road, Stage& stage, std::function<void()> onDlComplete);
    void build(eng::Ref<eng::Group> parent);
    void listen();
    void unlisten();
    void complete();
    void failed();
    void updatePercent();

    RoadPtr road_;
    Stage& stage_;
    std::function<void()> onDlComplete_;
    eng::Ref<eng::Group> group_;
    eng::Ref<eng::Text> percent_;
    ExImage start_, btn_, progress_;
    std::vector<std::uint64_t> listeners_;
    bool adsHidden_ = false, tapped_ = false, closed_ = false;
    std::shared_ptr<DlPopup> pendingAlert_;  // alive while the failure alert is open
};

} // namespace game
