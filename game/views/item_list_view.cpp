/*
 * Keeps the item bar's slots and carries an item from giving to dropping. setItem reserves a slot
 * and queues the item for its popup; the popup's end calls place, which moves the picture into a
 * block of its own over the slot; drag then follows the finger and asks the item's onDrop. A
 * reserved slot has its item but no isFilled until place runs, and only removeItem empties it.
 * Popups hold the shared state weakly and drags the block, so they may end after the view has
 * gone.
 */
#include "game/views/item_list_view.h"

#include "engine/core/engine.h"
#include "engine/display/transform.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"
#include "game/views/item_popup.h"

#include <algorithm>

namespace game {

namespace {

constexpr double kFadeTime = 230;

// Makes the longer side 65 and keeps the proportions: 130 by 100 is scaled by 0.5 to 65 by 50. A
// picture without size is left alone.
void scaleToBar(eng::DisplayObject& item) {
    const double side = std::max(item.width(), item.height());
    if (side > 0) item.xScale = item.yScale = ItemListView::ITEM_SIZE / side;
}

// Without a stored place the item stays where it is.
void backToSlot(eng::Image& item) {
    item.x = item.data().valueOr<double>("originalX", item.x);
    item.y = item.data().valueOr<double>("originalY", item.y);
}

} // namespace

void setOnDrop(const eng::Ref<eng::Image>& item, ItemDrop fn) { item->data().set("onDrop", std::move(fn)); }

ItemListView::ItemListView(eng::Ref<eng::Group> group, StageVisit* timers, kit::ResumeSwitch resume)
    : s_(std::make_shared<State>()) {
    auto& s = *s_;
    auto& display = app().engine().display();
    s.parent = group;
    s.group = display.newGroup(group);
    s.timers = timers;
    s.resume = std::move(resume);
    s.bar = loadPositioned("ui/stage/item_bar.png", s.group);
    for (int i = 1; i <= kSlots; ++i) {
        // Slots are 120 apart, with the outer two pushed 15 outwards: slot 1 is 120 - 40 - 15 =
        // 65, slot 5 is 600 - 40 + 15 = 575.
        double x = 120.0 * i - 40;
        if (i == 1) x -= 15;
        if (i == kSlots) x += 15;
        auto r = display.newRect(s.group, x, s.bar->y, 80, 80);
        r->isVisible = false;
        s.slots[i - 1].rect = r;
    }
}

// onComplete belongs to the popup: with hidePopup, or when the bar is full, it does not run.
void ItemListView::setItem(eng::Ref<eng::Image> item, bool hidePopup, std::function<void()> onComplete) {
    auto& s = *s_;
    auto free = std::find_if(s.slots.begin(), s.slots.end(), [](const Slot& sl) { return !sl.item && !sl.isFilled; });
    if (free == s.slots.end() || !item) return;  // a full bar takes nothing
    const int slot = static_cast<int>(free - s.slots.begin());

    auto block = std::make_shared<Block>();
    block->group = app().engine().display().newGroup(s.group);
    block->item = item;
    s.blocks.push_back(block);
    scaleToBar(*item);
    free->item = item;  // reserved from now on
    item->isVisible = true;

    if (hidePopup) return place(s, slot, block);
    s.waiting.push_back({slot, block, std::move(onComplete)});
    showNextPopup(s_);
}

// One popup at a time, in the order the items were given: each pauses and switches off what
// the one before gave back, and each item's onComplete runs in turn.
void ItemListView::showNextPopup(const std::shared_ptr<State>& s) {
    if (s->popupOpen || s->waiting.empty()) return;
    auto next = std::move(s->waiting.front());
    s->waiting.pop_front();
    s->popupOpen = true;
    std::weak_ptr<State> weak = s;
    ItemPopup popup(s->parent, s->timers, s->resume);
    popup.show(next.block->item, [weak, next] {
        auto st = weak.lock();
        if (!st) return;
        // Cleared before onComplete, so an item given from there can open a popup at once; the
        // call after it then finds popupOpen set and returns.
        st->popupOpen = false;
        place(*st, next.slot, next.block);
        if (next.onComplete) next.onComplete();
        showNextPopup(st);
    });
}

void ItemListView::place(State& s, int slot, const std::shared_ptr<Block>& block) {
    auto& sl = s.slots[slot];
    auto item = block->item;
    if (!item || !block->group) return;
    // Done even when the slot has been given up, because the popup removes its own layer and
    // anything still in it.
    block->group->insert(item);
    if (sl.item != item) {  // taken out of the bar while its popup was open
        item->isVisible = false;
        return;
    }
    auto& display = app().engine().display();
    sl.isFilled = true;
    item->x = sl.rect->x;
    item->y = sl.rect->y;
    // The touch area, larger than the slot and hit-testable while invisible; it shows in red in
    // the simulator.
    block->box = display.newRect(block->group, sl.rect->x, sl.rect->y, 100, 100);
    block->box->setFillColor(1, 0, 0, 0.3);
    block->box->isVisible = kit::isSimulator();
    block->box->isHitTestable = true;
    sl.touchFilter = block->box;
    item->toFront();
    item->data().set("originalX", sl.rect->x);
    item->data().set("originalY", sl.rect->y);
    // On the block, not the item: an item given again goes into a new block, and the old
    // one, empty, takes no touch.
    std::weak_ptr<Block> weak = block;
    block->dragListener = block->group->addTouchListener([weak](const eng::TouchEvent& e) { return drag(weak, e); });
}

bool ItemListView::drag(const std::weak_ptr<Block>& weak, const eng::TouchEvent& e) {
    auto b = weak.lock();
    if (!b || !b->item) return true;
    auto& input = app().engine().input();
    auto& item = *b->item;
    switch (e.phase) {
    case eng::TouchPhase::Began:
        // Focus keeps the moves coming to this block when the finger leaves the box.
        input.setFocus(b->group);
        break;
    case eng::TouchPhase::Moved: {
        const auto p = b->group ? eng::contentToLocal(*b->group, {e.x, e.y}) : eng::Point{e.x, e.y};
        item.x = p.x;
        item.y = p.y;
        break;
    }
    case eng::TouchPhase::Ended: {
        auto* onDrop = item.data().get<ItemDrop>("onDrop");
        const bool taken = onDrop && *onDrop && (*onDrop)(b->item);
        input.setFocus({});
        // onDrop runs the stage's code, which may have done away with the item.
        if (!b->item) break;
        if (!taken) {
            backToSlot(item);
            break;
        }
        // A taken item has no place to go back to and cannot be dragged again. Nothing here frees
        // its slot; removeItem does.
        item.data().erase("originalX");
        item.data().erase("originalY");
        if (b->group) b->group->removeListener(b->dragListener);
        break;
    }
    case eng::TouchPhase::Cancelled:
        backToSlot(item);
        input.setFocus({});
        break;
    }
    return true;
}

void ItemListView::removeItem(const eng::Ref<eng::Image>& item) {
    for (auto& sl : s_->slots) {
        // A null item has to be skipped: it would match the empty slots.
        if (!item || sl.item != item) continue;
        item->isVisible = false;
        sl.item = {};
        sl.isFilled = false;
        if (sl.touchFilter) sl.touchFilter->removeSelf();
        sl.touchFilter = {};
    }
}

bool ItemListView::itemsAreFull() {
    auto& s = *s_;
    if (std::any_of(s.slots.begin(), s.slots.end(), [](const Slot& sl) { return !sl.item && !sl.isFilled; }))
        return false;
    auto notice = loadPositioned("ui/stage/full_item.png", s.group);
    notice->alpha = 0;
    eng::TweenParams in;
    in.alpha = 1;
    in.time = kFadeTime;
    wrapped::to(notice, in);
    eng::TweenParams out;
    out.alpha = 0;
    out.time = kFadeTime;
    // Counted from the call: the notice is fully visible at 230 ms, starts to fade at 1230 and is
    // removed at 1460.
    out.delay = 1000 + kFadeTime;
    out.onComplete = [](eng::Ref<eng::DisplayObject> t) {
        if (t) t->removeSelf();
    };
    wrapped::to(notice, out);
    return true;
}

} // namespace game
