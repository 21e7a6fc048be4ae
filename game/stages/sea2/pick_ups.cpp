// The pick-ups on the beach and how the sushi come out of one rice ball and two toppings. A
// pick-up that the bar has no room for leaves everything where it is.
#include "game/stages/sea2/sea2_scene.h"
#include "game/stages/sea2/stage_layer.h"

namespace game::sea2 {

using Keys = std::vector<std::string>;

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

// Each topping that waits in the bar becomes its sushi; with none, the whole rice ball waits.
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
    } else {
        gives = {"onigiri1"};
    }
    if (!roomFor(gives, takes)) return false;
    group("おにぎり").hide();
    h.hasOnigiri = true;
    if (h.hasNetaTamago && !h.hasNetaMaguro) h.hasSushiTamago = true;
    if (h.hasNetaMaguro && !h.hasNetaTamago) h.hasSushiMaguro = true;
    exchange(gives, takes);
    return true;
}

// A topping: what it is in the bar alone, its sushi, the rest of the rice ball it leaves, the
// rest the other topping leaves, and the heroine's flags of both.
struct Topping {
    const char* neta;
    const char* sushi;
    const char* remainder;
    const char* otherRemainder;
    bool Heroine::*hasNeta;
    bool Heroine::*hasSushi;
    bool Heroine::*otherSushi;
};

namespace {

const Topping kTuna{"netaFish", "sushiMagro", "onigiri3", "onigiri2",
                    &Heroine::hasNetaMaguro, &Heroine::hasSushiMaguro, &Heroine::hasSushiTamago};
const Topping kEgg{"netaEgg", "sushiTamago", "onigiri2", "onigiri3",
                   &Heroine::hasNetaTamago, &Heroine::hasSushiTamago, &Heroine::hasSushiMaguro};

} // namespace

// With the rice ball taken, a topping makes its sushi and leaves the rest of the rice ball, or
// uses up the rest the other one left.
bool StageLayer::pickTopping(const Topping& t, const std::function<void()>& takeFromBeach) {
    auto& h = heroine_;
    Keys gives, takes;
    if (!h.hasOnigiri) {
        gives = {t.neta};
    } else if (h.*t.otherSushi) {
        gives = {t.sushi};
        takes = {t.otherRemainder};
    } else {
        gives = {t.sushi, t.remainder};
        takes = {"onigiri1"};
    }
    if (!roomFor(gives, takes)) return false;
    takeFromBeach();
    (h.hasOnigiri ? h.*t.hasSushi : h.*t.hasNeta) = true;
    exchange(gives, takes);
    return true;
}

bool StageLayer::pickTuna() {
    return pickTopping(kTuna, [this] { group("クーラーボックスの魚").hide(); });
}

bool StageLayer::pickEgg() {
    return pickTopping(kEgg, [this] { groups_.show("お弁当", "sekitori_no_egg"); });
}

// What leaves the bar first, so the slots it frees take what comes.
void StageLayer::exchange(const Keys& gives, const Keys& takes) {
    for (const auto& k : takes) takeAway(k);
    for (const auto& k : gives) give(k);
}

} // namespace game::sea2
