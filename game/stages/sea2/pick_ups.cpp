// The pick-ups on the beach and how the sushi come out of one rice ball and two
// toppings. A pick-up that the bar has no room for leaves everything where it
// is.
#include "game/stages/sea2/sea2_scene.h"
#include "game/stages/sea2/stage_layer.h"

namespace game::sea2 {

namespace {

using Keys = std::vector<std::string>;

} // namespace

void StageLayer::pickUp(const std::string& area) {
    static const std::map<std::string, bool (StageLayer::*)()> kPicks = {
        {"ojisan", &StageLayer::pickOjisan},   {"kani", &StageLayer::pickKani},
        {"onigiri", &StageLayer::pickOnigiri}, {"yakisoba", &StageLayer::pickYakisoba},
        {"coolerbox", &StageLayer::pickTuna},  {"obento", &StageLayer::pickEgg},
    };
    if (!(this->*kPicks.at(area))()) return;
    auto it = tapAreas_.find(area);
    if (it == tapAreas_.end()) return;
    if (it->second) it->second->removeSelf();
    tapAreas_.erase(it);
}

bool StageLayer::pickMeat() {
    if (!roomFor({"meat"}, {})) return false;
    groups_.object("肉")->removeSelf();
    give("meat");
    return true;
}

bool StageLayer::pickCorn() {
    if (!roomFor({"corn"}, {})) return false;
    groups_.object("コーン")->removeSelf();
    give("corn");
    return true;
}

bool StageLayer::pickOjisan() {
    if (!roomFor({"turizao"}, {})) return false;
    give("turizao");
    m_.visit().cancelTimer("おじさん歩く");
    groups_.show("釣りおじさん", "ojisan");
    return true;
}

bool StageLayer::pickKani() {
    if (!roomFor({"kani"}, {})) return false;
    group("カニ").hide();
    give("kani");
    return true;
}

bool StageLayer::pickYakisoba() {
    if (!roomFor({"yakisoba"}, {})) return false;
    group("焼きそば").hide();
    give("yakisoba");
    return true;
}

// Each topping that waits in the bar becomes its sushi; with none, the whole
// rice ball waits.
bool StageLayer::pickOnigiri() {
    auto& h = heroine_;
    Keys gives, takes;
    if (h.hasNetaMaguro && h.hasNetaTamago) {
        gives = {"sushiMagro", "sushiTamago"};
        takes = {"onigiri1", "netaFish", "netaEgg"};
    } else if (h.hasNetaTamago) {
        gives = {"sushiTamago"};
        takes = {"onigiri2", "netaEgg"};
    } else if (h.hasNetaMaguro) {
        gives = {"sushiMagro"};
        takes = {"onigiri3", "netaFish"};
    } else
        gives = {"onigiri1"};
    if (!roomFor(gives, takes)) return false;
    group("おにぎり").hide();
    h.hasOnigiri = true;
    if (h.hasNetaTamago && !h.hasNetaMaguro) h.hasSushiTamago = true;
    if (h.hasNetaMaguro && !h.hasNetaTamago) h.hasSushiMaguro = true;
    // What leaves the bar first, so the slots it frees take what comes.
    for (const auto& k : takes) takeAway(k);
    for (const auto& k : gives) give(k);
    return true;
}

// With the rice ball taken, the tuna makes its sushi and leaves the rest of the
// rice ball.
bool StageLayer::pickTuna() {
    auto& h = heroine_;
    Keys gives, takes;
    if (!h.hasOnigiri)
        gives = {"netaFish"};
    else if (h.hasSushiTamago) {
        gives = {"sushiMagro"};
        takes = {"onigiri2"};
    } else {
        gives = {"sushiMagro", "onigiri3"};
        takes = {"onigiri1"};
    }
    if (!roomFor(gives, takes)) return false;
    group("クーラーボックスの魚").hide();
    if (h.hasOnigiri)
        h.hasSushiMaguro = true;
    else
        h.hasNetaMaguro = true;
    for (const auto& k : takes) takeAway(k);
    for (const auto& k : gives) give(k);
    return true;
}

// The same for the egg of the lunch box.
bool StageLayer::pickEgg() {
    auto& h = heroine_;
    Keys gives, takes;
    if (!h.hasOnigiri)
        gives = {"netaEgg"};
    else if (h.hasSushiMaguro) {
        gives = {"sushiTamago"};
        takes = {"onigiri3"};
    } else {
        gives = {"sushiTamago", "onigiri2"};
        takes = {"onigiri1"};
    }
    if (!roomFor(gives, takes)) return false;
    groups_.show("お弁当", "sekitori_no_egg");
    if (h.hasOnigiri)
        h.hasSushiTamago = true;
    else
        h.hasNetaTamago = true;
    for (const auto& k : takes) takeAway(k);
    for (const auto& k : gives) give(k);
    return true;
}

} // namespace game::sea2
