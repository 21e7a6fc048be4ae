// The stage's eight items (three tickets, the three lottery prizes, the jacket and the scarf)
// and where each is taken: the tickets on the lottery stall, the dumbbell on the macho, the ham
// and the snack on the chubby man, the jacket and the scarf on the boyfriend; each only while its
// floor is shown. The stall gives its prizes in the order the tickets come, whichever ticket it
// is.
// Not here: what the acts play (the floors, the endings).
#pragma once
#include "engine/display/image.h"
#include "game/stages/kit/drop_table.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace game {
class StageVisit;
}

namespace game::depart {

class DepartScene;

// `keihins`: the prize of the n-th draw (1 to 3); empty past the third.
std::string prizeOfDraw(int n);

class StoreItems {
public:
    StoreItems(DepartScene& scene, StageVisit& visit);

    eng::Ref<eng::Image> item(const std::string& key) const { return items_.at(key); }
    // The item given to the bar with its popup; then runs after the popup closes.
    void give(const std::string& key, std::function<void()> then = {});

private:
    bool dropped(int act, const eng::Ref<eng::Image>& item);
    void draw(const eng::Ref<eng::Image>& ticket);
    void leaveBar(const eng::Ref<eng::Image>& item);

    DepartScene& scene_;
    std::map<std::string, eng::Ref<eng::Image>> items_;
    std::unique_ptr<kit::Drops> drops_;
};

} // namespace game::depart
