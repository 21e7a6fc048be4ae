/*
 * Builds buttons by hanging touch and tap listeners on display objects. The make functions place a
 * picture, describe where its pressed picture goes, and hand both to listen, whose closures share
 * one Pressed record per button. For web addresses, fetchThen or checkDownload runs the making as
 * a follow-up, so a button may appear after the call has returned. A picture that cannot be loaded
 * is logged, not thrown.
 */
#include "game/modu/picture_button.h"

#include "game/app.h"
#include "game/modu/download.h"
#include "game/modu/string_functions.h"

#include <iostream>
#include <memory>

namespace game {

namespace {

// The pressed picture a button shows at the moment, and the timer that takes it down.
struct Pressed {
    eng::Ref<eng::Image> picture;
    eng::TimerHandle timer;
};

// Does nothing visible when no picture is up, so callers need not check first. Cancelling the
// timer keeps the hold of an earlier press from cutting short the picture of the next one.
void takeDown(Pressed& p) {
    if (auto* picture = p.picture.get()) picture->removeSelf();
    p.picture = {};
    app().engine().timers().cancel(p.timer);
}

// Where a pressed picture goes and how long it stays after the touch begins.
struct PressedPlace {
    PictureFile file;
    double x = 0, y = 0;
    eng::Ref<eng::Group> group;
    double holdMs = kPressedMs;
    bool leavesWithTheTouch = true;  // moved, ended and cancelled take it down at once
};

void putUp(const std::shared_ptr<Pressed>& p, const PressedPlace& place) {
    // A second Began before the first picture has gone would otherwise leave two pictures up, with
    // the record knowing just the newer one.
    takeDown(*p);
    std::string error;
    p->picture = app().engine().display().newImage(place.group, place.file.path, place.file.dir, &error);
    if (!p->picture) {
        std::cerr << "picture button: " << error << '\n';
        return;
    }
    p->picture->x = place.x;
    p->picture->y = place.y;
    // The timer holds the record weakly, so a pending hold does not keep it alive after the
    // button's listeners have gone.
    std::weak_ptr<Pressed> weak = p;
    p->timer = app().engine().timers().after(place.holdMs, [weak](const eng::TimerEvent&) {
        if (auto shown = weak.lock()) takeDown(*shown);
    });
}

eng::TouchListener pressedHandler(const std::shared_ptr<Pressed>& p, PressedPlace place) {
    return [p, place](const eng::TouchEvent& e) {
        // Just Began puts the picture up. After a move has taken it down, it stays away until the
        // next Began, even if the finger is still on the button.
        if (e.phase == eng::TouchPhase::Began)
            putUp(p, place);
        else if (place.leavesWithTheTouch)
            takeDown(*p);
        return false;
    };
}

// The touch listener (the caller's or the pressed-picture handler) and the tap listener.
void listen(eng::Ref<eng::DisplayObject> target, const ButtonTouch& touch, std::optional<PressedPlace> pressedAt,
            ButtonAction action) {
    // Both listeners hold this one record, which lets a tap take down the picture that the touch
    // put up.
    auto pressed = std::make_shared<Pressed>();
    if (touch)
        target->addTouchListener(touch);
    else if (pressedAt)
        target->addTouchListener(pressedHandler(pressed, *pressedAt));
    if (!action) return;
    // A held picture outlives the tap and is left to its timer.
    const bool tapTakesDown = !pressedAt || pressedAt->leavesWithTheTouch;
    target->addTapListener([pressed, action, tapTakesDown](const eng::TapEvent&) {
        if (tapTakesDown) takeDown(*pressed);
        action();
        return false;
    });
}

// Both tests are needed: the reference may be empty, or it may still reach a group that is no
// longer alive.
bool live(const eng::Ref<eng::Group>& group) {
    auto* g = group.get();
    return g && g->alive();
}

std::optional<PressedPlace> pressedPlace(const std::string& path, eng::BaseDir dir, double x, double y,
                                         eng::Ref<eng::Group> group, double holdMs = kPressedMs,
                                         bool leavesWithTheTouch = true) {
    // With nullopt, listen adds no pressed-picture handler, so the button still takes taps but
    // shows no change.
    if (path.empty()) return std::nullopt;
    return PressedPlace{{path, dir}, x, y, group, holdMs, leavesWithTheTouch};
}

eng::Ref<eng::Image> centredPicture(const PictureFile& file, double x, double y, eng::Ref<eng::Group> group) {
    std::string error;
    auto picture = app().engine().display().newImage(group, file.path, file.dir, &error);
    if (!picture) {
        std::cerr << "picture button: " << error << '\n';
        return {};
    }
    picture->x = x;
    picture->y = y;
    return picture;
}

void fetchThen(const std::string& url, DownloadAction then) {
    if (startsWith(url, "http://"))
        checkDownload(url, std::move(then));
    else
        then();
}

} // namespace

std::optional<PictureFile> pictureFile(const std::string& url) {
    constexpr std::string_view local = "local://";
    if (startsWith(url, local) && url.size() > local.size()) return PictureFile{url.substr(local.size()), eng::BaseDir::Resource};
    if (!startsWith(url, "http://")) return std::nullopt;
    std::string name = basename(url);
    // The name comes from the address and becomes a path in the temporary directory, so it has to
    // be a single plain component.
    if (!isPlainFileName(name)) {
        std::cerr << "picture button: no plain file name in " << url << '\n';
        return std::nullopt;
    }
    return PictureFile{std::move(name), eng::BaseDir::Temporary};
}

eng::Ref<eng::Image> createObject(const PictureButton& b) {
    if (!live(b.group)) return {};
    std::string error;
    auto picture = app().engine().display().newImage(b.group, b.image, b.imageDir, &error);
    if (!picture) {
        std::cerr << "createObject: " << error << '\n';
        return {};
    }
    picture->anchorX = 0;
    picture->anchorY = 0;
    picture->x = b.x;
    picture->y = b.y;
    listen(picture, b.pushedAction, pressedPlace(b.pushed, b.pushedDir, b.x, b.y, b.group), b.releaseAction);
    return picture;
}

eng::Ref<eng::Group> createObject2(const PictureButton& b, double width, double height) {
    auto& display = app().engine().display();
    auto group = display.newGroup(b.group);
    if (!group) return {};
    // The result is not checked: if the picture cannot be loaded, the tap area and its listeners
    // are still made.
    centredPicture({b.image, b.imageDir}, b.x, b.y, group);
    auto area = display.newRect(group, b.x, b.y, width, height);
    area->setFillColor(0, 0, 0);
    area->isVisible = false;
    // Keeps the hidden rectangle receiving touches, so the area that reacts can be larger or
    // smaller than the picture.
    area->isHitTestable = true;
    // The pressed picture goes into the new group, not b.group, so it moves and disappears
    // together with the button.
    listen(area, b.pushedAction, pressedPlace(b.pushed, b.pushedDir, b.x, b.y, group), b.releaseAction);
    return group;
}

void prePrepareResource3(const std::string& normalImg, const std::string& pushedImg, double x, double y,
                         eng::Ref<eng::Group> group, ButtonAction releaseAction) {
    PictureButton b;
    // An empty pressed address is allowed: b.pushed stays empty and the button has no pressed
    // picture.
    if (!pushedImg.empty()) {
        auto pushed = pictureFile(pushedImg);
        if (!pushed) return;
        b.pushed = pushed->path;
        b.pushedDir = pushed->dir;
    }
    auto normal = pictureFile(normalImg);
    if (!normal) return;
    b.image = normal->path;
    b.imageDir = normal->dir;
    b.x = x;
    b.y = y;
    b.group = group;
    b.releaseAction = std::move(releaseAction);
    // createObject tests the group again, so a group removed while the pictures were being fetched
    // gets no button.
    createObject(b);
}

void prePrepareResource(const std::string& normalImg, const std::string& pushedImg, double x, double y,
                        eng::Ref<eng::Group> group, ButtonAction releaseAction) {
    // Captures copies, since the downloads may finish after the caller's arguments have gone.
    auto make = [=] { prePrepareResource3(normalImg, pushedImg, x, y, group, releaseAction); };
    fetchThen(pushedImg, [normalImg, make] { fetchThen(normalImg, make); });
}

void prePrepareResource2(const std::string& normalImg, const std::string& pushedImg, double x, double y,
                         eng::Ref<eng::Group> group, ButtonAction releaseAction) {
    prePrepareResource(normalImg, pushedImg, x, y, group, std::move(releaseAction));
}

void createButton(const std::string& imageUrl, const std::string& pushedUrl, double x, double y,
                  eng::Ref<eng::Group> group, ButtonAction action) {
    auto picture = centredPicture({imageUrl, eng::BaseDir::Resource}, x, y, group);
    if (!picture) return;
    listen(picture, {}, pressedPlace(pushedUrl, eng::BaseDir::Resource, x, y, group), std::move(action));
}

void createButton2(const std::string& imageUrl, const std::string& pushedUrl, double x, double y,
                   eng::Ref<eng::Group> group, ButtonAction action) {
    auto make = [=] {
        // The normal picture's address decides for both. Beside a web picture, a pressed path
        // without a prefix gives nullopt, so the button has no pressed picture; beside a resource
        // picture, the pressed path is used as it stands.
        const bool fetched = startsWith(imageUrl, "http://");
        auto image = fetched ? pictureFile(imageUrl) : std::optional<PictureFile>({imageUrl, eng::BaseDir::Resource});
        auto pushed = fetched ? pictureFile(pushedUrl) : std::optional<PictureFile>({pushedUrl, eng::BaseDir::Resource});
        if (!image) return;
        // Resource pictures are left out of the group, as they always were.
        auto picture = centredPicture(*image, x, y, fetched ? group : eng::Ref<eng::Group>{});
        if (!picture) return;
        std::optional<PressedPlace> at;
        if (pushed) at = pressedPlace(pushed->path, pushed->dir, x, y, group);
        listen(picture, {}, at, action);
    };
    fetchThen(pushedUrl, [imageUrl, make] { fetchThen(imageUrl, make); });
}

void createButton3(const std::string& imageFileName, eng::BaseDir imageDir, const std::string& pushedFileName,
                   eng::BaseDir pushedDir, double x, double y, eng::Ref<eng::Group> group, ButtonAction action) {
    if (!live(group)) return;
    auto picture = centredPicture({imageFileName, imageDir}, x, y, group);
    if (!picture) return;
    // The false leaves the pressed picture up through moves, release and tap until kPressedHeldMs
    // has passed.
    listen(picture, {}, pressedPlace(pushedFileName, pushedDir, x, y, group, kPressedHeldMs, false), std::move(action));
}

void downloadImage(const std::string& imageUrl, const std::string& pushedUrl, double x, double y,
                   eng::Ref<eng::Group> group, ButtonAction action) {
    auto image = pictureFile(imageUrl);
    if (!image || image->dir != eng::BaseDir::Temporary) return;
    std::string pushedName;
    if (!pushedUrl.empty()) {
        auto pushed = pictureFile(pushedUrl);
        if (pushed && pushed->dir == eng::BaseDir::Temporary) pushedName = pushed->path;
        // The button does not wait for this download. If the file is not there yet, a press just
        // logs the failed load in putUp, and a later press tries again.
        checkDownload(pushedUrl, {});
    }
    const std::string imageName = image->path;
    checkDownload(imageUrl, [=] {
        createButton3(imageName, eng::BaseDir::Temporary, pushedName, eng::BaseDir::Temporary, x, y, group, action);
    });
}

} // namespace game
