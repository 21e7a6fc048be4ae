// Picture buttons of the common library: a picture that shows a second, pressed picture while a
// finger is down on it and runs an action when tapped. Pictures come from a base directory, or
// from a picture address: "local://" + a resource path, or "http://" + a web address whose file
// lies in the temporary directory under the address's last path component. A last component
// that is not a plain file name makes no button (logged). Touches and taps on the pictures are
// not consumed, so they also reach what lies below.
// Not here: the touch blocker (black_filter.h) and `returnTrue` (shell/return_true.h).
#pragma once
#include "engine/core/base_dir.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/input/events.h"

#include <functional>
#include <optional>
#include <string>

namespace game {

using ButtonAction = std::function<void()>;
using ButtonTouch = std::function<bool(const eng::TouchEvent&)>;

// The pressed picture stays this long at most after a touch begins.
inline constexpr double kPressedMs = 300;
// createButton3 and downloadImage keep theirs this long, whatever the touch does.
inline constexpr double kPressedHeldMs = 500;

// What createObject and createObject2 are given; the directories default to the resources.
struct PictureButton {
    std::string image;
    eng::BaseDir imageDir = eng::BaseDir::Resource;
    std::string pushed;  // "" : no pressed picture
    eng::BaseDir pushedDir = eng::BaseDir::Resource;
    double x = 0, y = 0;
    eng::Ref<eng::Group> group;
    ButtonTouch pushedAction;    // replaces the pressed-picture handler when given
    ButtonAction releaseAction;  // the tap's action
};

// A picture address as a file: the path and its base directory; nullopt for any other form or
// a last component that is not a plain file name.
struct PictureFile {
    std::string path;
    eng::BaseDir dir;
};
std::optional<PictureFile> pictureFile(const std::string& url);

// The picture with its top-left corner at (x, y) in group; its pressed picture is centred on
// (x, y), above everything in the group. Without a live group nothing is made (null).
eng::Ref<eng::Image> createObject(const PictureButton& button);
// A new group (in button.group when given) holding the picture centred on (x, y) and an
// invisible, hit-testable tap area of width x height centred on it, which carries the listeners.
eng::Ref<eng::Group> createObject2(const PictureButton& button, double width, double height);

// A button from two picture addresses whose "http://" files are already in the temporary
// directory. A pressed address of an unknown form makes nothing at all.
void prePrepareResource3(const std::string& normalImg, const std::string& pushedImg, double x, double y,
                         eng::Ref<eng::Group> group, ButtonAction releaseAction);
// The same, but "http://" pictures not yet in the temporary directory are downloaded first
// (the pressed one, then the normal one); a transport error makes nothing.
void prePrepareResource(const std::string& normalImg, const std::string& pushedImg, double x, double y,
                        eng::Ref<eng::Group> group, ButtonAction releaseAction);
void prePrepareResource2(const std::string& normalImg, const std::string& pushedImg, double x, double y,
                         eng::Ref<eng::Group> group, ButtonAction releaseAction);

// Resource pictures centred on (x, y), put into group when given; a tap runs action.
void createButton(const std::string& imageUrl, const std::string& pushedUrl, double x, double y,
                  eng::Ref<eng::Group> group, ButtonAction action);
// As createButton; "http://" pictures are fetched into the temporary directory first (without
// blocking the frame) and shown from there.
void createButton2(const std::string& imageUrl, const std::string& pushedUrl, double x, double y,
                   eng::Ref<eng::Group> group, ButtonAction action);
// A picture from imageDir centred on (x, y) in group; a touch shows the pressed picture for
// kPressedHeldMs. A tap runs action.
void createButton3(const std::string& imageFileName, eng::BaseDir imageDir, const std::string& pushedFileName,
                   eng::BaseDir pushedDir, double x, double y, eng::Ref<eng::Group> group, ButtonAction action);
// Downloads both pictures into the temporary directory, then makes a createButton3 button from
// there once the normal one has arrived.
void downloadImage(const std::string& imageUrl, const std::string& pushedUrl, double x, double y,
                   eng::Ref<eng::Group> group, ButtonAction action);

} // namespace game
