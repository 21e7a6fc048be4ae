// The world of the beach's tests: the whole game over its shell with the scene "scenes.sea2"
// entered by its name (no card leads to it), the play clock counted from the show "did" that
// started play, taps on a picture where the player sees it, items dragged from their slot.
#pragma once
#include "engine/core/engine.h"
#include "engine/display/transform.h"
#include "game/shell/shell.h"
#include "game/stages/sea2/sea2_scene.h"
#include "game/stages/sea2/stage_layer.h"
#include "game/stages/sea2/timings.h"
#include "support/shell_game.h"
#include "support/stage_game.h"

#include <string>

namespace sea2_test {

constexpr double kFrame = 1000.0 / 60;

class World : public test::ShellGame {
public:
    static constexpr const char* kScene = "scenes.sea2";
    static constexpr const char* kResult = "overlays.result";

    World() : ShellGame("sea2") {
        composer().loadScene(kScene)->addEventListener("show", [this](const eng::SceneEvent& e) {
            if (e.phase != "did") return;
            ++showDids;
            playStart = now();
        });
    }

    game::sea2::Sea2Scene* scene() const {
        return dynamic_cast<game::sea2::Sea2Scene*>(host->app().composer().getScene(kScene));
    }
    game::sea2::StageLayer& layer() const { return *scene()->stage(); }
    eng::Ref<eng::DisplayObject> object(const std::string& key) const { return layer().groups().object(key); }

    // Into the beach by its name; returns in the frame whose show "did" started play.
    void enter(eng::SceneParams params = eng::SceneParams::object()) {
        eng::SceneOptions o;
        o.params = std::move(params);
        const int before = showDids;
        host->app().shell().sceneChange.gotoScene(kScene, o);
        host->advanceUntil([this, before] { return showDids > before; }, 5000);
    }
    void play() { enter(); }

    // Virtual ms since the run began, and since play began.
    double now() const { return static_cast<double>(host->clock().now()) / 1000; }
    double playTime() const { return now() - playStart; }
    // Runs on until play has run t ms (nothing when it has already).
    void advanceTo(double t) {
        if (t > playTime()) host->advance(t - playTime());
    }

    std::string overlay() const { return host->app().composer().overlaySceneName(); }
    eng::SceneParams resultParams() const {
        auto* result = host->app().composer().getScene(kResult);
        return result ? result->params() : eng::SceneParams();
    }

    void tap(eng::Point p) { host->tap(p.x, p.y); }
    bool tapOn(eng::Ref<eng::DisplayObject> obj) {
        if (!obj || !obj->isVisible) return false;
        tap(test::StageGame::centreOf(obj));
        return true;
    }
    // The item popup closed after its fade; false when none is open.
    bool closeItemPopup() {
        host->advance(300);
        if (!tapImage("ui/stage/item_popup/close.png")) return false;
        host->advance(kFrame);
        return true;
    }
    // How many slots of the bar hold an item, and the slot of an item (-1 when not there).
    int filledSlots() const {
        int n = 0;
        for (const auto& s : scene()->itemList()->slots()) n += s.item ? 1 : 0;
        return n;
    }
    int slotOf(const std::string& itemKey) const {
        const auto& slots = scene()->itemList()->slots();
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].item == layer().item(itemKey)) return static_cast<int>(i);
        return -1;
    }
    eng::Point slotPoint(int slot) const {
        const auto* rect = scene()->itemList()->slots()[static_cast<std::size_t>(slot)].rect.get();
        return eng::localToContent(*rect->parent(), {rect->x, rect->y});
    }
    // The item dragged from its slot to a content point; false when it is not placed in the bar.
    bool dragItem(const std::string& itemKey, eng::Point to) {
        const int slot = slotOf(itemKey);
        if (slot < 0 || !scene()->itemList()->slots()[static_cast<std::size_t>(slot)].isFilled) return false;
        const eng::Point from = slotPoint(slot);
        host->drag(from.x, from.y, to.x, to.y, 100);
        return true;
    }
    bool dragItemOnto(const std::string& itemKey, const std::string& area) {
        return dragItem(itemKey, test::StageGame::centreOf(layer().dropArea(area)));
    }

    // Every item popup that opens closed in turn; how many there were.
    int closeItemPopups() {
        int n = 0;
        while (closeItemPopup()) ++n;
        return n;
    }
    // Passers-by stopped where their laid-out pictures stand (stalls brought on the screen),
    // every other one of the timetable sent off it.
    void onlyOnScreen(std::initializer_list<const char*> keys) {
        auto& tweens = host->engine().tweens();
        for (const auto& p : game::sea2::timetable()) {
            auto o = object(p.key);
            tweens.cancelTarget(o);
            o->x = game::sea2::kLeaveX;
        }
        for (const char* key : keys) object(key)->x = 0;
    }
    // A tap on a pick-up's area where it is now; false once the area is gone.
    bool tapArea(const std::string& key) {
        auto area = layer().tapArea(key);
        if (!area) return false;
        tap(test::StageGame::centreOf(area));
        return true;
    }
    // The rod from the fisherman, brought on the screen, given to the heroine.
    bool takeRod() {
        onlyOnScreen({"釣りおじさん_グループ"});
        if (!tapArea("ojisan") || closeItemPopups() != 1) return false;
        return dragItemOnto("turizao", "kanojoDropArea") && layer().heroine().hasTurizao;
    }

    int showDids = 0;
    double playStart = 0;
};

} // namespace sea2_test
