/*
 * The two button builders create their parts, then hang two listeners on one target: a touch
 * listener that changes the colours and returns false, so the touch goes on, and a tap listener
 * that runs the caller's action. The listeners hold their own copies of refs and colours because
 * they outlive the options, and they test a ref before use since the object may be removed first.
 * A timer undoes the pushed colours even when no later event reaches the target. PushableImage
 * instead installs its look with the first listener and undoes it when the touch ends or is
 * cancelled.
 */
#include "game/modu/push_button.h"

#include "game/app.h"
#include "game/modu/debug_print.h"
#include "game/modu/positions.h"
#include "game/modu/timer_additions.h"
#include "game/modu/transition.h"

#include <cmath>

namespace game::btn {

namespace {

// How long the pushed colours stay before the timer puts the normal ones back, unless a later
// event has done so first.
constexpr double kPushedMs = 230;
constexpr double kStrokeWidth = 1.5;
const Color255 kWhite{255, 255, 255};
const Color255 kBlack{0, 0, 0};
const Color255 kStrokeDefaults{145, 208, 95, 255};

void fill(eng::DisplayObject& o, const Color255& c) {
    const auto e = fromColor255(c);
    o.setFillColor(e.r, e.g, e.b, e.a);
}

// Darkens r, g and b to 80 percent, rounded down, and keeps a given alpha: {200, 101, 50, 128}
// gives {160, 80, 40, 128}. Without a colour the button is white, and 204 is 255 * 0.8.
Color255 pushedTint(const std::optional<Color255>& color) {
    if (!color) return {204, 204, 204};
    Color255 out;
    for (std::size_t i = 0; i < color->size() && i < 3; ++i) out.push_back(std::floor((*color)[i] * 0.8));
    if (color->size() > 3) out.push_back((*color)[3]);
    return out;
}

// A short colour takes its missing places from the defaults: {10, 20} gives {10, 20, 95, 255}.
// Values past the fourth are dropped.
Color255 withStrokeDefaults(const Color255& given) {
    Color255 out = kStrokeDefaults;
    for (std::size_t i = 0; i < given.size() && i < out.size(); ++i) out[i] = given[i];
    return out;
}

// A rectangle behind the button, 3 taller, so its lower edge shows.
void backing(eng::Ref<eng::Group> group, double w, double h, double r, const Color255& c) {
    // With h = 40 the centre is 21.5 and the height 43, so it runs from 0 to 43 while the button
    // ends at 40.
    auto back = app().engine().display().newRoundedRect(group, w / 2, (h + 3) / 2, w, h + 3, r);
    fill(*back, c);
    // It is created after the label and the rectangle, so it has to be sent behind them. A second
    // backing ends up behind the first.
    back->toBack();
}

eng::Ref<eng::Rect> invisibleArea(eng::Ref<eng::Group> group, double x, double y, double w, double h) {
    auto area = app().engine().display().newRect(group, x, y, w, h);
    // Hidden but marked hit-testable, so that it takes touches without being drawn.
    area->isVisible = false;
    area->isHitTestable = true;
    return area;
}

void onTap(eng::DisplayObject& target, const Action& action) {
    // An empty action is skipped, but the tap counts as handled either way.
    target.addTapListener([action](const eng::TapEvent&) {
        if (action) action();
        return true;
    });
}

} // namespace

eng::Color fromColor255(const Color255& c) {
    // A missing r, g or b counts as 0 and a missing alpha as 1: {255, 51} becomes (1, 0.2, 0, 1).
    auto at = [&](std::size_t i, double fallback) { return i < c.size() ? c[i] / 255.0 : fallback; };
    return eng::Color::clamped(at(0, 0), at(1, 0), at(2, 0), at(3, 1));
}

RectButton newRect(const RectOptions& o) {
    auto& display = app().engine().display();
    RectButton b;
    b.group = display.newGroup(o.group);
    b.group->x = o.x;
    b.group->y = o.y;

    eng::TextOptions t;
    t.text = o.str;
    t.font = o.font;
    t.fontSize = o.fontSize;
    t.align = eng::TextAlign::Center;
    // The text box needs both sizes; when one is missing, neither is set.
    if (o.strLine && o.strLine->width && o.strLine->height) {
        t.width = *o.strLine->width;
        t.height = *o.strLine->height;
    }
    // Made before the rectangle because its measured size decides a missing width or height: a
    // label of 90 by 22 gives a rectangle of 110 by 42.
    b.label = newText(b.group, t);
    const double w = o.width.value_or(b.label->measured().width + 20);
    const double h = o.height.value_or(b.label->measured().height + 20);

    b.rect = display.newRoundedRect(b.group, w / 2, h / 2, w, h, o.rounded);
    fill(*b.rect, o.color.value_or(kWhite));
    if (o.colorStroke) {
        b.rect->strokeWidth = kStrokeWidth;
        const auto s = fromColor255(withStrokeDefaults(*o.colorStroke));
        b.rect->setStrokeColor(s.r, s.g, s.b, s.a);
    }
    // Runs after colorStroke, so when both are given the edge colour replaces the stroke colour.
    if (o.edgeColor) {
        b.rect->strokeWidth = kStrokeWidth;
        const auto s = fromColor255(*o.edgeColor);
        b.rect->setStrokeColor(s.r, s.g, s.b, s.a);
        if (o.edge) backing(b.group, w, h, o.rounded, *o.edgeColor);
    }
    if (o.shadowColor) backing(b.group, w, h, o.rounded, *o.shadowColor);
    // The rectangle was added after the label and would otherwise cover it.
    b.label->toFront();
    b.label->x = o.strLine && o.strLine->x ? *o.strLine->x : w / 2;
    b.label->y = o.strLine && o.strLine->y ? *o.strLine->y : h / 2;
    // Takes precedence over an x given in strLine.
    if (o.strPoint == "center") b.label->x = w / 2;
    fill(*b.label, o.fontColor.value_or(kBlack));

    // With a filter the listeners go on the hidden area and the rectangle gets none, though it is
    // still the rectangle that changes colour.
    eng::Ref<eng::DisplayObject> touchTarget = b.rect;
    if (o.filter) {
        const Area& f = *o.filter;
        b.hitArea = invisibleArea(b.group, f.x.value_or(w / 2), f.y.value_or(h / 2), f.width.value_or(w),
                                  f.height.value_or(h));
        touchTarget = b.hitArea;
    }
    auto rect = b.rect;
    auto label = b.label;
    const auto normal = o.color.value_or(kWhite);
    const auto normalFont = o.fontColor.value_or(kBlack);
    // The label is repainted just when pushedColor is set, since a push without it leaves the
    // label's colour alone.
    auto restore = [rect, label, normal, normalFont, pushed = o.pushedColor.has_value()] {
        if (rect) fill(*rect, normal);
        if (pushed && label) fill(*label, normalFont);
    };
    touchTarget->addTouchListener([o, rect, label, restore, normal](const eng::TouchEvent& e) {
        if (!rect) return false;
        if (e.phase == eng::TouchPhase::Began) {
            if (o.pushedColor) {
                fill(*rect, *o.pushedColor);
                if (label) fill(*label, o.pushedFontColor.value_or(kWhite));
            } else {
                fill(*rect, pushedTint(o.color));
            }
            timer::performWithDelay(kPushedMs, [restore, rect, pushed = o.pushedColor.has_value()](const eng::TimerEvent&) {
                // The button may be gone by now; then there is nothing to restore.
                if (!rect) {
                    if (pushed) print({"btn: the pushed button is gone"});
                    return;
                }
                restore();
            });
        } else if (o.pushedColor || o.color) {
            // Reached by phases other than Began, a move included, so the look can end before the
            // timer fires. With neither colour given, the timer alone restores it.
            restore();
        }
        return false;
    });
    onTap(*touchTarget, o.action);
    return b;
}

PushImageButton newPushImage(const PushImageOptions& o) {
    auto& display = app().engine().display();
    PushImageButton b;
    b.group = display.newGroup(o.group);
    const double px = o.focusX.value_or(o.x), py = o.focusY.value_or(o.y);
    b.picture = game::newImage(b.group, o.image, o.dir, px, py);
    if (o.imageScale) {
        b.picture->xScale = o.imageScale->first;
        b.picture->yScale = o.imageScale->second;
    }
    // Negating the scale, rather than setting -1, keeps the size imageScale gave.
    if (o.horizontal == 1) b.picture->xScale = -b.picture->xScale;
    if (o.str) {
        eng::TextOptions t;
        t.text = *o.str;
        t.x = o.strX.value_or(px);
        t.y = o.strY.value_or(py);
        t.font = o.font.value_or(app().settings.NormalFont);
        t.fontSize = o.fontSize;
        t.align = eng::TextAlign::Center;
        b.label = newText(b.group, t);
        if (o.fontColor) fill(*b.label, *o.fontColor);
    }
    // A mirrored picture has a negative xScale, hence the absolute value: 100 wide at -0.5 gives
    // 50, and a default hit area 70 wide.
    const double w = std::abs(b.picture->width() * b.picture->xScale);
    const double h = std::abs(b.picture->height() * b.picture->yScale);
    // The two are not merged: once fillter is given, filter is not read, and the values fillter
    // lacks come from the picture.
    const auto& area = o.fillter ? o.fillter : o.filter;
    if (area)
        b.hitArea = invisibleArea(b.group, area->x.value_or(px), area->y.value_or(py), area->width.value_or(w + 20),
                                  area->height.value_or(h + 20));
    else
        b.hitArea = invisibleArea(b.group, px, py, w + 20, h + 20);

    auto picture = b.picture;
    b.hitArea->addTouchListener([picture](const eng::TouchEvent& e) {
        if (e.phase != eng::TouchPhase::Began || !picture) return false;
        picture->setFillColor(180 / 255.0, 180 / 255.0, 180 / 255.0);
        timer::performWithDelay(kPushedMs, [picture](const eng::TimerEvent&) {
            if (picture) picture->setFillColor(1, 1, 1);
        });
        return false;
    });
    auto action = o.action;
    b.hitArea->addTapListener([picture, action](const eng::TapEvent&) {
        // Ends the tint at once; the timer may later set the same white again.
        if (picture) picture->setFillColor(1, 1, 1);
        if (action) action();
        return true;
    });
    return b;
}

// Both add methods call this before adding the caller's listener. The flag keeps several listeners
// from installing the look several times.
void PushableImage::addPushedLook() {
    if (pushedLook_ || !picture_) return;
    pushedLook_ = true;
    auto picture = picture_;
    // Never stops the touch: the caller's own listeners still hear it.
    picture_->addTouchListener([picture](const eng::TouchEvent& e) {
        if (!picture) return false;
        eng::TweenParams p;
        p.time = 5;
        if (e.phase == eng::TouchPhase::Began) {
            p.xScale = p.yScale = 0.98;
            picture->setFillColor(210 / 255.0, 210 / 255.0, 210 / 255.0, 0.7);
        } else if (e.phase == eng::TouchPhase::Ended || e.phase == eng::TouchPhase::Cancelled) {
            p.xScale = p.yScale = 1;
            picture->setFillColor(1, 1, 1, 1);
        } else {
            // A move changes nothing and starts no tween.
            return false;
        }
        transition::with(transition::to, picture, p);
        return false;
    });
}

void PushableImage::addTapListener(eng::TapListener fn) {
    addPushedLook();
    if (picture_) picture_->addTapListener(std::move(fn));
}

void PushableImage::addTouchListener(eng::TouchListener fn) {
    addPushedLook();
    if (picture_) picture_->addTouchListener(std::move(fn));
}

// The picture has no pushed look until the first listener is added through the returned object.
PushableImage newImage(const ImageOptions& o) {
    return PushableImage(game::newImage(o.group, o.image, o.x, o.y));
}

} // namespace game::btn
