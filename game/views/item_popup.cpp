/*
 * Shows one item enlarged over a veil while the game behind it stands still, and hands it on when
 * closed. The constructor switches resume off; show moves the item into a layer of its own and
 * records the tweens and timers it pauses; close undoes this and runs onComplete. The destructor
 * of the shared state does the same resuming when the popup goes without being closed.
 */
#include "game/views/item_popup.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/scenes/stage_visit.h"
#include "game/views/item_list_view.h"

#include <algorithm>

namespace game {

namespace {

void scaleLongerSide(eng::DisplayObject& item, double size) {
    const double side = std::max(item.width(), item.height());
    if (side > 0) item.xScale = item.yScale = size / side;
}

} // namespace

ItemPopup::ItemPopup(eng::Ref<eng::Group> group, StageVisit* timers, kit::ResumeSwitch resume)
    : s_(std::make_shared<State>()) {
    s_->parent = app().engine().display().newGroup(group);
    s_->timers = timers;
    s_->resume = std::move(resume);
    s_->resume.off();
}

void ItemPopup::show(eng::Ref<eng::Image> item, std::function<void()> onComplete) {
    auto& s = *s_;
    auto& engine = app().engine();
    auto& display = engine.display();
    s.item = item;
    s.onComplete = std::move(onComplete);

    s.showGroup = display.newGroup(s.parent);
    s.showGroup->toFront();
    kit::newVeil(s.showGroup);
    s.itemLayer = display.newGroup(s.parent);
    // Centred at 160, 132.5, it has its top left corner at the layer's origin, from which
    // positionedX and positionedY are counted.
    auto frame = display.newRect(s.itemLayer, 160, 132.5, 320, 265);
    frame->isVisible = false;

    auto pop = loadPositioned("ui/stage/item_popup/item_pop.png", s.showGroup);
    pop->y -= 100;

    s.itemLayer->insert(item);
    scaleLongerSide(*item, kItemSize);
    item->x = item->data().valueOr<double>("positionedX", 0);
    item->y = item->data().valueOr<double>("positionedY", 0);
    item->isVisible = true;
    // Measured after the item is scaled and put in place, since the bounds depend on both.
    const auto b = s.itemLayer->localBounds();
    s.itemLayer->x = Settings::CENTER_X - b.width() / 2;
    s.itemLayer->y = Settings::CENTER_Y + 30 - b.height() / 2 - 100;

    s.close = loadPositioned("ui/stage/item_popup/close.png", s.showGroup);
    s.close->y -= 100;
    // The popup lives as long as its close picture's handler.
    s.close->addTapListener([st = s_](const eng::TapEvent&) {
        close(st);
        return true;
    });

    // Only what runs now is paused, so only that is resumed.
    engine.tweens().pauseAll(&s.pausedTweens);
    if (s.timers) s.pausedTimers = s.timers->pauseRunningTimers();
    app().sound.playOnce(app().settings.AudioDir + "se/0itemgetsea.mp3");
}

ItemPopup::State::~State() {
    if (closed || !hasApp()) return;
    auto& engine = app().engine();
    for (auto h : pausedTweens) engine.tweens().resume(h);
    for (auto h : pausedTimers) engine.timers().resume(h);
    resume.on();
}

void ItemPopup::close(const std::shared_ptr<State>& s) {
    if (s->closed) return;
    s->closed = true;
    auto& engine = app().engine();
    for (auto h : s->pausedTweens) engine.tweens().resume(h);
    for (auto h : s->pausedTimers) engine.timers().resume(h);
    s->pausedTweens.clear();
    s->pausedTimers.clear();
    if (s->item) scaleLongerSide(*s->item, ItemListView::ITEM_SIZE);
    if (s->showGroup) s->showGroup->removeSelf();
    // Comes before done runs, because done may open the next popup, which switches resume off
    // again.
    s->resume.on();
    auto done = std::move(s->onComplete);
    // For the item bar this moves the item into its block, so it must come before parent is
    // removed.
    if (done) done();
    if (s->parent) s->parent->removeSelf();  // the item has left its layer by now
}

} // namespace game
