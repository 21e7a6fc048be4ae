/*
 * Opens a tutorial popup that fades in over a veil and, when closed, records its type in the
 * Tutorial before telling the caller.
 */
#include "game/views/tutorial_popup.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/tutorial.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"
#include "game/views/stage_kit.h"

#include <stdexcept>

namespace game::TutorialPopup {

namespace {

constexpr double kFadeTime = 230;

const char* pictureFor(const std::string& type) {
    if (type == "survey") return "ui/tutorial/popup1.png";
    if (type == "item") return "ui/tutorial/popup2.png";
    throw std::invalid_argument("tutorial popup: no such type: " + type);
}

} // namespace

eng::Ref<eng::Group> create(eng::Ref<eng::Group> group, Tutorial& tutorial, const std::string& type,
                            std::function<void()> onOpen, std::function<void()> onClose) {
    // Looked up first, so that an unknown type throws before anything has been added to group.
    const char* path = pictureFor(type);
    auto& engine = app().engine();
    auto popup = engine.display().newGroup(group);
    auto veil = kit::newVeil(popup);
    veil->isHitTestable = true;
    loadPositioned(path, popup);
    auto close = loadPositioned("ui/tutorial/close.png", popup);
    // The tutorial is captured by reference and must outlive the popup.
    close->addTapListener([popup, &tutorial, type, onClose = std::move(onClose)](const eng::TapEvent&) {
        tutorial.clear(type);
        auto done = onClose;  // the handler goes with the popup
        if (popup) popup->removeSelf();
        if (done) done();
        kit::playButtonSound();
        return true;
    });
    // Runs inside create, before the caller has the returned group.
    if (onOpen) onOpen();
    // Set in the same call that builds the popup, so the fade starts from nothing rather than from
    // a fully visible picture.
    popup->alpha = 0;
    eng::TweenParams p;
    p.alpha = 1;
    p.time = kFadeTime;
    wrapped::to(popup, p);
    return popup;
}

} // namespace game::TutorialPopup
