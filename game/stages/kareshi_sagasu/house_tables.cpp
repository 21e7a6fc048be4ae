#include "game/stages/kareshi_sagasu/house_tables.h"

#include "game/stages/kareshi_sagasu/house_art.h"

namespace game::kareshi_sagasu {

const std::vector<TapAreaSpec>& tapAreaTable() {
    static const std::vector<TapAreaSpec> list = {
        {Tap::Hanabi, "hanabi", 80, 80, key::fallingHanabi, "kareshi_hanabi"},
        {Tap::Tonkachi, "tonkachi", 100, 200, key::hammer, "hammer"},
        {Tap::YukaShippai, "yukaShippai", 100, 100, key::hibi, "hibi_1"},
        {Tap::DogfoodArea, "dogfoodArea", 100, 100, key::dogfood, "dogfood", -10},
        {Tap::HashiraShippaiTana, "hashiraShippaiTana", 180, 100, key::tvTana, "normal_1"},
        {Tap::KabeShippaiTana, "kabeShippaiTana", 100, 150, key::poster, "normal"},
        {Tap::Match, "match", 80, 80, key::match, "normal_1"},
        {Tap::HashiraKuzusu, "hashiraKuzusu", 80, 200, key::hashira, "normal_1", 0, 2700},
        {Tap::HibiArea, "hibiArea", 100, 150, key::poster, "normal", 30},
        {Tap::BuruzoArea, "buruzoArea", 100, 150, key::buruzou, "normal_1b"},
    };
    return list;
}

const std::vector<ItemSpec>& itemTable() {
    static const std::vector<ItemSpec> list = {
        {Item::Match, "match", "match.png"},
        {Item::Tonkachi, "tonkachi", "hummer.png"},
        {Item::Dogfood, "dogfood", "dogfood.png"},
    };
    return list;
}

const std::vector<DropSpec>& dropTable() {
    static const std::vector<DropSpec> list = {
        {Item::Dogfood, 100, 100, key::esaBako, "normal"},
        {Item::Tonkachi, 200, 200, key::kanojo, "normal_1"},
        {Item::Match, 100, 100, key::hanabi, "normal"},
    };
    return list;
}

} // namespace game::kareshi_sagasu
