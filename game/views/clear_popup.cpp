/*
 * Shows the all-clear popup and unlocks the endings that go with it. create draws a veil and the
 * pictures for the end type, and stores the group's Ref in the composer's data, where isShowing
 * looks it up. A tap on the done picture removes the group and then runs the completion.
 */
#include "game/views/clear_popup.h"

#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/progress.h"
#include "game/modu/positions.h"
#include "game/views/stage_kit.h"

namespace game {

namespace {

// The popup on screen; a removed popup's Ref reads as null, so the mark cannot outlive it.
constexpr const char* kShowing = "clearPopup";

void unlock(const char* endingId) {
    if (auto* ending = app().progress().endings().findById(endingId)) ending->unlock();
}

} // namespace

bool ClearPopup::isShowing() {
    auto* ref = app().composer().data().get<eng::Ref<eng::Group>>(kShowing);
    // The pointer is null when no popup was ever stored; the second test catches one that was
    // stored and has since been removed.
    return ref && ref->get();
}

eng::Ref<eng::Group> ClearPopup::create(eng::Ref<eng::Group> parent, const std::string& endType,
                                        std::function<void()> onComplete) {
    // This returns before the unlocks, and onComplete is dropped without running.
    if (isShowing()) return {};
    auto group = app().engine().display().newGroup(parent);
    group->name = "clearPopup";
    app().composer().data().set(kShowing, group);

    if (endType == "true") {
        unlock("clear2");
        unlock("clear1");
    } else {
        unlock("clear1");
    }

    kit::newVeil(group);
    const std::string folder = "ui/clear/" + endType + "/";
    loadPositioned(folder + "popup.png", group);
    auto done = loadPositioned(folder + "done.png", group);
    done->name = "done";
    done->addTapListener([group, onComplete = std::move(onComplete)](const eng::TapEvent&) {
        // A tap that arrives after the removal must not run onComplete again.
        if (!group.get()) return true;
        // Removed first, so isShowing is already false when onComplete runs.
        group->removeSelf();
        if (onComplete) onComplete();
        return true;
    });
    return group;
}

} // namespace game
