// Drop tables: which item a stage takes on which target, as rows of data (item key, target key,
// act). Drops gives each watched item its onDrop: the rows of that item are tried in order, the
// first target that takes the released item tells the stage's handler its act, and the handler
// answers whether the item was used (true) or goes back to its slot. Items and targets are named
// by the stage's own keys; a row naming a key the stage never gave is std::logic_error at the drop.
// Answers only while the visit lives.
// Not here: the item bar's dragging (game/views/item_list_view.h).
#pragma once
#include "engine/display/image.h"
#include "game/scenes/stage_visit.h"
#include "game/stages/kit/drop_target.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game::kit {

// An item of a stage: its key (by which drop rows and the stage name it) and its picture's
// file, in the folder the stage says.
struct ItemSpec {
    const char* key;
    const char* picture;
};

struct DropRow {
    std::string item, target;
    int act = 0;
};

class Drops {
public:
    using Handler = std::function<bool(int act, eng::Ref<eng::Image> item)>;

    Drops(const StageVisit& visit, std::span<const DropRow> rows, Handler handler);

    void addTarget(const std::string& key, DropTarget target);
    // A target that comes and goes (a walker of a parade): its key stays known, and its rows
    // refuse every drop until the key is given a target again.
    void removeTarget(const std::string& key);
    // The item's onDrop follows the rows of key from now on.
    void watch(const std::string& key, const eng::Ref<eng::Image>& item);
    // The act of the first row of key whose target takes item now; 0 when none.
    int actFor(const std::string& key, const eng::DisplayObject& item) const;

private:
    struct State {
        std::vector<DropRow> rows;
        std::map<std::string, std::optional<DropTarget>> targets;  // none: away for now
        Handler handler;
        int actFor(const std::string& key, const eng::DisplayObject& item) const;
    };
    std::function<bool()> visitLives_;
    std::shared_ptr<State> s_;
};

// Each item's picture, made hidden on parent from the stage's folder, kept by its key and
// watched by drops.
std::map<std::string, eng::Ref<eng::Image>> makeWatchedItems(eng::Ref<eng::Group> parent,
                                                            std::span<const ItemSpec> specs, Drops& drops);

} // namespace game::kit
