// The image alert: the library's replacement of the platform's native alert by a dialog drawn in
// the game's own pictures. Loading it (constructing one) keeps the platform's alert function as
// `__cached_nativeShowAlert` and offers its own `showAlert` with the same arguments: one or two
// buttons appear as the in-game dialog, more (or a request for the platform's alert) still go to
// the platform. The game itself never loads it.
#pragma once
#include "engine/core/dispatcher.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

// An open dialog: its group at the content centre and the full-screen veil beneath it.
// Dispatching "display-remove" with the dialog as target closes it without calling the listener.
class ImageAlertDialog : public std::enable_shared_from_this<ImageAlertDialog> {
public:
    eng::Ref<eng::Group> group() const { return group_; }
    eng::Ref<eng::Rect> veil() const { return veil_; }
    // The button pictures, first to last; each has `index` (1 or 2) in its data, and `action`
    // "clicked" once tapped.
    const std::vector<eng::Ref<eng::Image>>& buttons() const { return buttons_; }
    eng::Dispatcher& events() { return events_; }
    bool closing() const { return closing_; }

    void close();

private:
    friend class ImageAlert;
    eng::Ref<eng::Group> group_;
    eng::Ref<eng::Group> popup_;
    eng::Ref<eng::Rect> veil_;
    std::vector<eng::Ref<eng::Image>> buttons_;
    eng::Dispatcher events_;
    eng::DispatchListenerId ownRemoveListener_ = 0;
    bool closing_ = false;
};

class ImageAlert {
public:
    // Called with the tapped button picture.
    using Listener = std::function<void(eng::Ref<eng::Image> button)>;
    // The platform's alert as this module calls it: title and message only.
    using NativeShowAlert = std::function<void(const std::string& title, const std::string& message)>;

    // Keeps the platform's alert (the app's native alerts unless one is given).
    explicit ImageAlert(NativeShowAlert native = {});

    // The replacing alert function. Every "【OK】" of labels becomes "OK" (in the caller's list).
    // The dialog, or nothing when the platform's alert was used (asked for, or three or more
    // labels; the listener is not passed on then).
    std::shared_ptr<ImageAlertDialog> showAlert(const std::string& title, const std::string& message,
                                                std::vector<std::string>& labels, Listener listener = {},
                                                bool useNative = false);

    const NativeShowAlert& cachedNativeShowAlert() const { return cachedNativeShowAlert_; }

private:
    // The button's label.
    eng::Ref<eng::Text> addButton(ImageAlertDialog& dialog, const std::string& picture, int index, double y,
                   const std::string& label, double labelSize, double labelDy, double scale);

    NativeShowAlert cachedNativeShowAlert_;
};

} // namespace game
