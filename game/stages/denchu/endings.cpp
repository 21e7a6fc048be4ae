/*
 * Plays the endings' skeletons and turns their events into music, sounds and shakes. load creates
 * each skeleton, registers it with the scene and attaches one listener for each row of the cue
 * table that names it. show finds a skeleton by its ending number, empties the street, tells the
 * scene that the ending begins and starts the animation; its completion leads, 1000 ms later, to
 * the scene's endEnding. load has to run before show, which does nothing when it finds no
 * skeleton.
 */
#include "game/stages/denchu/endings.h"

#include "game/app.h"
#include "game/stages/denchu/denchu_scene.h"
#include "game/stages/denchu/stage_layer.h"
#include "game/stages/kit/skeleton_listeners.h"
#include "game/views/stage_kit.h"

#include <vector>

namespace game::denchu {

namespace {

struct EndingSkeleton {
    int ending;
    const char* key;
    const char* file;  // its ".atlas" and ".json" in the data folder
};

// The number is what callers pass, and the key is what the cue rows name in skelo. A key changed
// here has to change in those rows too, or listen finds no match and the ending plays without its
// cues.
constexpr EndingSkeleton kSkeletons[] = {
    {1, "success", "success"},
    {2, "catEnd", "cat_end"},
    {3, "oyajiEnd", "oyaji_end"},
};

// What one skeleton event brings: music, a sound (its repeats, its cut-off), a shake of the
// street, a sound a little later, the street emptied.
struct Cue {
    // Only these two are needed in a row. An effect left at null, 0 or false is skipped by the
    // listener, so a row names just what its event brings.
    const char* skelo;
    const char* event;
    const char* music = nullptr;
    const char* se = nullptr;
    int loops = 0;
    int duration = 0;  // ms; 0: to its end
    int shakeSteps = 0, shakeUnits = 0;
    // laterMs and laterKey are read only when this is set; the key names the visit's timer, so a
    // row with a later sound needs all three.
    const char* laterSe = nullptr;
    double laterMs = 0;
    const char* laterKey = nullptr;
    bool emptiesStreet = false;
};

const std::vector<Cue>& cues() {
    // One row can bring several effects. At catEnd's "cutin_start" the music changes and 8hunmer
    // sounds at once, and 5cat follows 500 ms later on its own timer.
    static const std::vector<Cue> table = {
        {.skelo = "success", .event = "start", .music = "bgm/18seikou.mp3", .emptiesStreet = true},
        {.skelo = "catEnd", .event = "start", .emptiesStreet = true},
        {.skelo = "oyajiEnd", .event = "start", .emptiesStreet = true},
        {.skelo = "catEnd", .event = "cutin_start", .music = "bgm/16sippai.mp3", .se = "se/8hunmer.mp3", .laterSe = "se/5cat.mp3",
         .laterMs = 500, .laterKey = "猫の鳴き声"},
        {.skelo = "catEnd", .event = "bokosuka", .se = "se/77bokosuka.mp3"},
        {.skelo = "catEnd", .event = "kanojo_ochita", .se = "se/8hunmer.mp3", .shakeSteps = 20, .shakeUnits = 10},
        {.skelo = "catEnd", .event = "tobikakaru", .se = "se/5cat.mp3"},
        {.skelo = "catEnd", .event = "noboru", .se = "se/69noboru.mp3"},
        {.skelo = "catEnd", .event = "kutsu_ochiru", .se = "se/12rakka.mp3", .duration = 800},
        {.skelo = "catEnd", .event = "ude_nobasu", .se = "se/106kiduku.mp3"},
        {.skelo = "catEnd", .event = "maketa", .se = "se/106kiduku.mp3"},
        {.skelo = "catEnd", .event = "zitabata", .se = "se/107zitabata.mp3"},
        {.skelo = "oyajiEnd", .event = "akikan_sound", .music = "bgm/16sippai.mp3", .se = "se/2akikan.mp3"},
        {.skelo = "oyajiEnd", .event = "throw_can", .se = "se/42nigeru.mp3"},
        {.skelo = "oyajiEnd", .event = "peko", .se = "se/69noboru.mp3"},
        {.skelo = "oyajiEnd", .event = "run", .se = "se/53hashiru.mp3"},
        {.skelo = "oyajiEnd", .event = "don", .shakeSteps = 10, .shakeUnits = 5},
        {.skelo = "success", .event = "vibe", .shakeSteps = 20, .shakeUnits = 10},
        {.skelo = "success", .event = "hammer", .se = "se/32hunmer2.mp3", .shakeSteps = 20, .shakeUnits = 10},
        {.skelo = "success", .event = "kareshi_tobu", .se = "se/42nigeru.mp3"},
        {.skelo = "success", .event = "kareshi_crush", .se = "se/8hunmer.mp3"},
        {.skelo = "success", .event = "bikkuri", .se = "se/111odoroita.mp3"},
        {.skelo = "success", .event = "gunpe_okoru", .se = "se/127okoru.mp3", .loops = 3},
        {.skelo = "success", .event = "peropero", .se = "se/76eat.mp3"},
        {.skelo = "success", .event = "ayamaru", .se = "se/106kiduku.mp3"},
        {.skelo = "success", .event = "rakka", .se = "se/12rakka.mp3"},
    };
    return table;
}

// The groups setObjectsInvisible hides.
constexpr const char* kStreetObjects[] = {"靴", "自販機", "電柱", "彼女", "美女", "ブルゾウ", "大工", "猫", "彼氏", "カラス1", "カラス2"};

} // namespace

EndingAnimations::EndingAnimations(StageLayer& stage) : stage_(stage) {}

// Gives null for a number outside 1 to 3, so test the result before making a string of it.
const char* EndingAnimations::keyOf(int n) {
    for (const auto& s : kSkeletons)
        if (s.ending == n) return s.key;
    return nullptr;
}

// Meant to run once: a second call would insert another set of skeletons into the layer, while the
// map would keep only the newer ones.
void EndingAnimations::load() {
    auto layer = stage_.groups().group(kLayer).group();
    for (const auto& s : kSkeletons) {
        const std::string file = s.file;
        auto skelo = SkeloHelper::loadSkeleton(kDataDir, file + ".atlas", file + ".json", kit::CENTER_X, kit::CENTER_Y);
        layer->insert(skelo->group());
        stage_.scene().addSkelo(s.key, skelo);
        listen(s.key, skelo);
        skeletons_[s.ending] = skelo;
    }
}

void EndingAnimations::listen(const std::string& key, const SkeloAnimationPtr& skelo) {
    auto& m = stage_.motions();
    for (const Cue& c : cues()) {
        // key is a std::string, so this compares the text and not the pointers.
        if (key != c.skelo) continue;
        // The row is copied into the listener, but the stage's motions and this object are held by
        // reference, so both must outlive the skeleton's events.
        kit::onSkeletonEvent(skelo, m.visit(), c.event, [this, &m, c] {
            if (c.emptiesStreet) setObjectsInvisible();
            if (c.music) m.bgm(c.music);
            if (c.se) m.se(c.se, {.loops = c.loops, .duration = c.duration});
            if (c.shakeSteps) m.shake(stage_.layer(), c.shakeSteps, c.shakeUnits);
            if (c.laterSe)
                m.visit().after(c.laterKey, c.laterMs, [&m, c](const eng::TimerEvent&) { m.se(c.laterSe); });
        });
    }
}

// Looks up with find, so asking for an unknown number returns null and adds no empty entry to the
// map.
SkeloAnimationPtr EndingAnimations::skeleton(int n) const {
    auto it = skeletons_.find(n);
    return it == skeletons_.end() ? nullptr : it->second;
}

void EndingAnimations::show(int n) {
    auto skelo = skeleton(n);
    if (!skelo) return;
    auto& m = stage_.motions();
    auto& scene = stage_.scene();
    // Endings 2 and 3 keep the music of play until a cue changes it, for example oyajiEnd at
    // "akikan_sound". Ending 1 is left out because its "start" cue brings its own music.
    if (n != 1) m.bgm(StageLayer::kPlayMusic);
    stage_.layer()->isVisible = true;
    // The "start" cues empty the street too; doing it here already means it is clear before the
    // first event comes. Repeating it only sets the same flags again.
    setObjectsInvisible();
    scene.beginEnding(n);
    // Attached before the animation starts, so the completion can't come before there is a
    // listener for it.
    kit::onSkeletonComplete(skelo, m.visit(), [&m, &scene, skelo](const std::string&) {
        skelo->stopAnimation();
        m.later(kAfterSkeleton, [&scene] { scene.endEnding(); });
    });
    skelo->startAnimation();
}

// The bars may be missing, as in a replay, and are tested. The street's names are not, so each one
// in kStreetObjects has to exist among the stage's groups.
void EndingAnimations::setObjectsInvisible() {
    auto& scene = stage_.scene();
    if (auto* menu = scene.menuList()) menu->group()->isVisible = false;
    if (auto* bar = scene.itemList()) bar->group()->isVisible = false;
    for (const char* key : kStreetObjects) stage_.groups().object(key)->isVisible = false;
}

} // namespace game::denchu
