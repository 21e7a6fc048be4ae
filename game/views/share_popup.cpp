/*
 * Builds the share page and wires its three buttons. A LINE or Twitter tap makes a fresh request
 * for the ending and hands it to the app's share service, leaving the popup up for another tap.
 * The close tap hands control to onClose and does not remove the group.
 */
#include "game/views/share_popup.h"

#include "game/app.h"
#include "game/modu/positions.h"
#include "game/plugin/share/share.h"
#include "game/shell/return_true.h"
#include "game/views/stage_kit.h"

#include <memory>

namespace game {

ShareOptions SharePopup::shareRequest(const std::string& endType) {
    auto& a = app();
    ShareOptions o;
    o.type = "end_roll";
    o.service = "twitter";
    o.message = a.settings.defaultMessage;
    // "true" picks 16-2.jpg; any other value picks 16-1.jpg.
    o.image = eng::ShareImage{a.settings.ImgDir + "stages/clear/sns/" + (endType == "true" ? "16-2.jpg" : "16-1.jpg"),
                              eng::BaseDir::Resource};
    o.url = a.settings.urlBase + "store.php";
    // A listener that does nothing: the outcome of a share changes nothing here.
    o.listener = [](const eng::Event*) {};
    return o;
}

eng::Ref<eng::Group> SharePopup::create(eng::Ref<eng::Group> group, const std::string& endType,
                                        std::function<void()> onClose) {
    auto& a = app();
    const auto& s = a.settings;
    // Narrowed to two values because it names the picture's folder; an unexpected endType falls
    // back to "normal" instead of a path of its own.
    const std::string kind = endType == "true" ? "true" : "normal";
    auto popup = a.engine().display().newGroup(group);
    popup->name = "SharePopup";
    auto bg = newImage(popup, s.ImgDir + "ui/clear/share/" + kind + "/bg.jpg", s.CENTER_X, s.CENTER_Y);
    blockTouches(bg);
    auto line = loadPositioned("ui/clear/share/line.png", popup);
    auto twitter = loadPositioned("ui/clear/share/twitter.png", popup);
    auto close = loadPositioned("ui/clear/share/close.png", popup);
    line->addTapListener([kind](const eng::TapEvent&) {
        app().share().line(shareRequest(kind));
        kit::playButtonSound();
        return true;
    });
    twitter->addTapListener([kind](const eng::TapEvent&) {
        app().share().twitter(shareRequest(kind));
        kit::playButtonSound();
        return true;
    });
    // The popups that follow do not cover the whole screen: a second close leads on no further.
    auto closed = std::make_shared<bool>(false);
    close->addTapListener([closed, onClose](const eng::TapEvent&) {
        kit::playButtonSound();
        // The sound has already played, so a repeated tap still clicks. The flag is set before
        // onClose runs, so a tap arriving during the callback is ignored too.
        if (*closed) return true;
        *closed = true;
        if (onClose) onClose();
        return true;
    });
    return popup;
}

} // namespace game
