/*
 * Matches a dropped item against rows of data and passes the matching act to one handler. Rows,
 * targets and handler sit in a shared State that Drops owns and the items' callbacks hold weakly,
 * so a drop after Drops is gone is refused. Targets are looked up at the drop, so they may be
 * added or replaced after watch.
 */
#include "game/stages/kit/drop_table.h"

#include "game/modu/positions.h"
#include "game/views/item_list_view.h"

#include <stdexcept>

namespace game::kit {

namespace {

// Whether the visit still lives, asked later from a callback that must answer.
std::function<bool()> liveness(const StageVisit& visit) {
    // The guarded function returns nothing, so the answer comes back through the reference: a
    // guard that no longer runs its function leaves live at false.
    auto mark = visit.guard<bool&>(std::function<void(bool&)>([](bool& live) { live = true; }));
    return [mark] {
        bool live = false;
        mark(live);
        return live;
    };
}

} // namespace

Drops::Drops(const StageVisit& visit, std::span<const DropRow> rows, Handler handler)
    : visitLives_(liveness(visit)), s_(std::make_shared<State>()) {
    s_->rows.assign(rows.begin(), rows.end());
    s_->handler = std::move(handler);
}

void Drops::addTarget(const std::string& key, DropTarget target) { s_->targets[key] = std::move(target); }

// Emptying the optional instead of erasing the key makes actFor pass over the row; an erased key
// would make it throw.
void Drops::removeTarget(const std::string& key) { s_->targets[key].reset(); }

int Drops::State::actFor(const std::string& key, const eng::DisplayObject& item) const {
    // Row order settles overlaps: with rows (key, a, 1) and (key, b, 2) and an item lying on both
    // targets, the answer is 1. A later row with an unknown target goes unnoticed until the rows
    // before it have refused.
    for (const DropRow& row : rows) {
        if (row.item != key) continue;
        auto it = targets.find(row.target);
        if (it == targets.end()) throw std::logic_error("drop table: no target " + row.target + " for " + key);
        if (it->second && it->second->takes(item)) return row.act;
    }
    return 0;
}

int Drops::actFor(const std::string& key, const eng::DisplayObject& item) const { return s_->actFor(key, item); }

void Drops::watch(const std::string& key, const eng::Ref<eng::Image>& item) {
    std::weak_ptr<State> weak = s_;
    setOnDrop(item, [key, weak, live = visitLives_](eng::Ref<eng::Image> dropped) {
        auto s = weak.lock();
        const eng::DisplayObject* obj = dropped.get();
        if (!s || !obj || !live()) return false;
        const int act = s->actFor(key, *obj);
        // Act 0 stands for no match, so a row must carry a nonzero act to reach the handler.
        return act != 0 && s->handler && s->handler(act, dropped);
    });
}

std::map<std::string, eng::Ref<eng::Image>> makeWatchedItems(eng::Ref<eng::Group> parent,
                                                            std::span<const ItemSpec> specs, Drops& drops) {
    std::map<std::string, eng::Ref<eng::Image>> items;
    for (const auto& spec : specs) {
        auto item = newItemImage(parent, spec.picture);
        item->isVisible = false;
        items[spec.key] = item;
        drops.watch(spec.key, item);
    }
    return items;
}

} // namespace game::kit
