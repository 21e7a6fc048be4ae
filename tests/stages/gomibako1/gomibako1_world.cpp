/*
 * Drives the running game to gomibako1 and reads back what it shows. A test gets there through the
 * stage list and its download, by a direct scene change, or by a replay laid as a modal over a
 * test collection scene. Each road advances the host until the scene reports that it has started,
 * so taps made afterwards find the stage or its prologue ready. Listeners set up at construction
 * note which overlay was up at each unlock, which lets tests check the order of result and unlock.
 */
#include "gomibako1_world.h"

#include "engine/core/engine.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/progress.h"
#include "game/models/stage_model.h"
#include "game/models/tutorial.h"
#include "game/shell/shell.h"

#include <stdexcept>

namespace gomibako1_test {

World::World() : ShellGame("gomibako1") {
    composer().registerScene("scenes.collection_test", [] { return std::make_unique<Collection>(); });
    listen();
}

// The host goes while the unlock record its listeners write into is still here.
World::~World() {
    host.reset();
    // The server goes after the host, so it outlives the game that downloads from it.
    server.reset();
}

void World::listen() {
    // The overlay's name is taken inside the event, not later. An empty entry would mean the
    // unlock came before the result opened, and a second entry that it was told twice.
    for (auto& [n, ending] : stage().endings)
        unlockListeners_.push_back(ending->addEventListener("ending-unlock", [this](const game::EndingEvent&) {
            overlayAtUnlock_.push_back(overlay());
        }));
}

std::string World::current() const { return host->app().composer().currentSceneName(); }
std::string World::overlay() const { return host->app().composer().overlaySceneName(); }

game::Stage& World::stage() { return *host->app().progress().stages().findById("gomibako1"); }

// Null while the scene does not exist, so callers that may run before it is made check the result.
game::gomibako1::Gomibako1Scene* World::scene() const {
    return dynamic_cast<game::gomibako1::Gomibako1Scene*>(host->app().composer().getScene(kScene));
}

bool World::tapCentre(eng::Ref<eng::DisplayObject> obj) {
    // Only objects now visible are searched, by identity; a hidden one gives false and no tap. The
    // tap goes through the host at the centre, so whatever lies in front there can take it.
    auto all = eng::visibleObjects(*host->engine().root());
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->object == obj.get()) {
            host->tap(it->centre().x, it->centre().y);
            return true;
        }
    return false;
}

bool World::enterFromStageList() {
    advance(1000);
    if (current() != "scenes.stage_list") return false;
    if (!tapImage("ui/intro/close.png")) return false;
    advance(300);
    if (!tapImage("stage_select/1.png")) return false;
    advance(100);
    if (!tapImage("ui/download/done.png")) return false;
    // Being current is not enough: the transition must have ended too. The limit of 60000 ms
    // covers the download as well.
    if (!host->advanceUntil([this] { return current() == kScene && !composer().inTransition(); }, 60000)) return false;
    advance(kSettle);
    return true;
}

void World::enter(eng::SceneParams params) {
    auto& s = stage();
    bool ended = false;
    // Added before the download starts so that its event cannot be missed, and removed below
    // because it holds a reference to a local.
    auto a = s.addEventListener("dl_done", [&](const game::StageEvent&) { ended = true; });
    if (!s.isDownloaded()) {
        s.downloadResource();
        host->advanceUntil([&] { return ended; }, 60000);
    }
    s.removeEventListener(a);
    eng::SceneOptions o;
    o.params = std::move(params);
    // The scene may already be current from an earlier visit whose stage has started. Without the
    // old generation to compare with, the wait below would end at once on that visit; 0 stands for
    // no visit.
    const std::uint64_t before = scene() && scene()->visit() ? scene()->visit()->generation() : 0;
    host->app().shell().sceneChange.gotoScene(kScene, o);
    // Until the new visit's show "did" has run: the stage started, or the prologue's skip shows.
    host->advanceUntil([this, before] {
        auto* s = current() == kScene ? scene() : nullptr;
        return s && s->visit() && s->visit()->generation() != before && s->stage() &&
               (s->stage()->shows() > 0 || skipShown());
    }, 5000);
}

void World::replay(int ending) {
    if (current() != kScene) enter({{"retry", true}});  // downloaded, and the stage played once
    // Marked as done beforehand so the survey does not come up over the replayed ending.
    stage().tutorial.clear("survey");
    auto& change = host->app().shell().sceneChange;
    change.gotoScene("scenes.collection_test");
    advance(kSettle);
    eng::SceneOptions o;
    // The scene is told the ending by its title, not by its number.
    o.params = {{"showAnimOnly", true}, {"animId", stage().endings.at(ending)->getTitle()}};
    o.isModal = true;
    change.showAnimation(kScene, o);
    host->advanceUntil([this] {
        // The replay is a modal, so the stage is looked for as the overlay; the current scene is
        // still the collection.
        auto* s = overlay() == kScene ? scene() : nullptr;
        return s && s->stage() && s->stage()->shows() > 0;
    }, 5000);
}

eng::SceneParams World::resultParams() const {
    auto* result = host->app().composer().getScene(kResult);
    // Empty parameters mean that no result scene exists, which is what a replay should leave.
    return result ? result->params() : eng::SceneParams();
}

Collection* World::collection() const {
    return dynamic_cast<Collection*>(host->app().composer().getScene("scenes.collection_test"));
}

void World::closeSurvey() {
    advance(kSettle);  // the popup fades in
    // A missing popup is no failure, so this can be called whether or not the survey is due.
    if (tapImage("ui/tutorial/close.png")) advance(300);
}

bool World::skipShown() {
    auto* s = scene();
    return s && s->skipBtn() && s->skipBtn()->picture() && s->skipBtn()->picture()->isVisible;
}

bool World::tapSkip() { return tapImage("ui/stage/skip.png"); }

void World::skipPrologue() {
    tapSkip();
    // The stage follows the skip only after a delay, so time must pass before the survey is looked
    // for.
    advance(800 + 50);
    closeSurvey();
}

} // namespace gomibako1_test
