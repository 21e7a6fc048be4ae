/*
 * Sends the passers-by across the beach from one table: startPassersBy turns each row into a frame
 * timer and a slide, and passerByFrameKeys reads the timer keys from the same rows. A new row
 * therefore needs no change in either function.
 */
#include "game/stages/sea1/passers_by.h"

#include "game/stages/sea1/stage_layer.h"

namespace game::sea1 {

namespace {

using Names = std::vector<std::string>;

// For 子ども, 2740 px at 0.15 px per ms give about 18267 ms; a factor of 0.4 shortens ガリ勉's 2500 px
// from about 16667 to 6667 ms. The distance is written into the row apart from toX, so moving the
// goal alone changes the pace and not the time.
constexpr double walkTime(double distance, double factor = 1) { return distance / WALK_SPEED * factor; }

struct PasserBy {
    const char* key;
    double startX;
    bool mirrored;
    Names frames;
    double frameMs;
    const char* frameKey;
    double toX;
    double walkMs;
    const char* tag;  // empty: the scene's
    bool hidesAtEnd;
};

const std::vector<PasserBy>& passersBy() {
    static const std::vector<PasserBy> list = {
        {"泳ぎだすモブ", 500, false, Names{"mobu_4_1", "mobu_4_2"}, 650, "モブが泳ぐ", -180, 30000, "", false},
        {"子ども", 1240, true, Names{"mobu_1_1", "mobu_1_2"}, 550, "子どもがテクテク歩く", -750, walkTime(1240 + 1500),
         "モブがテクテク歩く", false},
        {"ガリ勉", 1000, false, Names{"mobu_2_1", "mobu_2_2"}, 550, "ガリ勉がテクテク歩く", -750,
         walkTime(1000 + 1500, 0.4), "モブがテクテク歩く", false},
        {"おかん", 2400, true, Names{"mobu_3_1", "mobu_3_2"}, 550, "おかんがテクテク歩く", -750, walkTime(2400 + 1500),
         "モブがテクテク歩く", false},
        {"釣りおじさん", 1800, false, Names{"ojisan_walk_1", "ojisan_walk_2"}, 550, StageLayer::kFishermanFrames, -700,
         walkTime(1800 + 1800, 0.4), "釣りおじさんが歩く", true},
    };
    return list;
}

} // namespace

const std::vector<std::string>& passerByFrameKeys() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const auto& p : passersBy()) k.push_back(p.frameKey);
        return k;
    }();
    return keys;
}

void startPassersBy(StageLayer& layer) {
    auto& m = layer.motions();
    for (const auto& p : passersBy()) {
        ExImage& walker = layer.group(p.key);
        walker->x = p.startX;
        if (p.mirrored)
            for (const auto& name : p.frames)
                if (auto pic = walker[name]) pic->xScale = -1;  // each faces the other way in place
        // Zero repeats without end, so the feet keep moving after the walk is over.
        m.cycle(walker, p.frameKey, p.frameMs, 0, p.frames);
        ExImage* w = &walker;
        const bool hides = p.hidesAtEnd;
        // The goal is the x of the whole group, on the same scale as startX above.
        m.to(walker.group(), {.x = p.toX, .time = p.walkMs, .tag = p.tag, .onComplete = [w, hides](eng::Ref<eng::DisplayObject>) {
                                  if (hides) w->hide();
                              }});
    }
}

} // namespace game::sea1
