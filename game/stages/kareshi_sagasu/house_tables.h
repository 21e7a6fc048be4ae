// The house's tap areas, items and drop areas as data, one table per table of the rules, in the
// order they are laid into the scroll view (bottom to top).
// Not here: what each tap or drop does (house_taps, house_attempts, house_drops).
#pragma once
#include <optional>
#include <vector>

namespace game::kareshi_sagasu {

enum class Tap {
    Hanabi,              // the rocket up in the house
    Tonkachi,            // the hammer
    YukaShippai,         // the crack in the floor
    DogfoodArea,         // the dog food in the shelf
    HashiraShippaiTana,  // the TV shelf
    KabeShippaiTana,     // the poster
    Match,               // the match
    HashiraKuzusu,       // the pillar
    HibiArea,            // the crack behind the poster
    BuruzoArea,          // the dog
};

// A tap rectangle centred on a picture of a group (moved by dx), or at a fixed y.
struct TapAreaSpec {
    Tap tap;
    const char* key;  // in `tapAreas`
    double width, height;
    const char* group;
    const char* picture;
    double dx = 0;
    std::optional<double> y{};
};

// Bottom to top. The dog food's area lies under the shelf's, so a tap on both while the shelf
// is closed opens it, and once the shelf has stopped listening the dog food takes the tap.
const std::vector<TapAreaSpec>& tapAreaTable();

enum class Item { Match, Tonkachi, Dogfood };

struct ItemSpec {
    Item item;
    const char* key;      // in `items`
    const char* picture;  // in the stage's item folder
};
const std::vector<ItemSpec>& itemTable();

// A drop area of the scroll view's content, centred on a picture of a group.
struct DropSpec {
    Item item;
    double width, height;
    const char* group;
    const char* picture;
};
// In the order they are made: dog food, hammer, match.
const std::vector<DropSpec>& dropTable();

} // namespace game::kareshi_sagasu
