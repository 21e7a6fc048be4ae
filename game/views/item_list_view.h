// ItemListView: the item bar of a stage, five slots at x 65, 200, 320, 440, 575 on the bar
// picture. setItem reserves the first free slot at the call (so two gives in one tap fill two
// slots), presents the item in the item popup unless told not to (one popup at a time, in the
// order given), then places it: the player drags it out, the stage's onDrop answers whether it
// took it, and a refused item flies back. A full bar takes nothing. Not here: where items are
// dropped (the stage's drop areas).
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "game/views/stage_kit.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace game {

class StageVisit;

// The stage's answer to a drop of its item: true when it took it.
using ItemDrop = std::function<bool(eng::Ref<eng::Image> item)>;
// Gives the item picture its `onDrop`.
void setOnDrop(const eng::Ref<eng::Image>& item, ItemDrop fn);

class ItemListView {
public:
    static constexpr double ITEM_SIZE = 65;
    static constexpr int kSlots = 5;

    struct Slot {
        eng::Ref<eng::Rect> rect;
        bool isFilled = false;  // its item is placed
        eng::Ref<eng::Image> item;  // set when the slot is reserved
        eng::Ref<eng::Rect> touchFilter;
    };

    // The bar goes into group; timers: the stage's table, handed to every item popup.
    ItemListView(eng::Ref<eng::Group> group, StageVisit* timers = nullptr, kit::ResumeSwitch resume = {});

    void setItem(eng::Ref<eng::Image> item, bool hidePopup = false, std::function<void()> onComplete = {});
    void removeItem(const eng::Ref<eng::Image>& item);
    // True when every slot is taken; then shows the full-bar notice.
    bool itemsAreFull();

    eng::Ref<eng::Group> group() const { return s_->group; }
    const std::array<Slot, kSlots>& slots() const { return s_->slots; }

private:
    struct Block {
        eng::Ref<eng::Group> group;
        eng::Ref<eng::Image> item;
        eng::Ref<eng::Rect> box;
        eng::ListenerId dragListener = 0;
    };
    struct Waiting {  // an item whose popup opens when the open one closes
        int slot = 0;
        std::shared_ptr<Block> block;
        std::function<void()> onComplete;
    };
    struct State {
        eng::Ref<eng::Group> parent, group;
        eng::Ref<eng::Image> bar;
        std::array<Slot, kSlots> slots;
        std::vector<std::shared_ptr<Block>> blocks;
        std::deque<Waiting> waiting;
        bool popupOpen = false;
        StageVisit* timers = nullptr;
        kit::ResumeSwitch resume;
    };
    static void place(State& s, int slot, const std::shared_ptr<Block>& block);
    static void showNextPopup(const std::shared_ptr<State>& s);
    static bool drag(const std::weak_ptr<Block>& weak, const eng::TouchEvent& e);
    std::shared_ptr<State> s_;
};

} // namespace game
