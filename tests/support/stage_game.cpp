/*
 * Plays one stage scene inside the full game and records what it does. The scene's show "did"
 * raises showDids_, which the ways in wait on, and the endings' listeners fill unlocks_. Scenes
 * and models are looked up afresh at each call, so a getter can return null before its scene is
 * loaded. Taps and drags work out their points from where the objects are at that moment.
 */
#include "support/stage_game.h"

#include "engine/core/engine.h"
#include "engine/display/transform.h"
#include "engine/host/display_query.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/progress.h"
#include "game/models/stage_model.h"
#include "game/shell/shell.h"

#include <stdexcept>

namespace test {

namespace {

// The object itself counts as within itself, so a plain picture matches as well as a group.
bool isWithin(const eng::DisplayObject* leaf, const eng::DisplayObject* obj) {
    for (const eng::DisplayObject* o = leaf; o; o = o->parent())
        if (o == obj) return true;
    return false;
}

} // namespace

// The base is initialised first, so it copies stageId before the member moves from it.
StageGame::StageGame(std::string stageId) : ShellGame(stageId), stageId_(std::move(stageId)) {
    // stage() dereferences this lookup unchecked, so an unknown id has to stop here.
    if (!app().progress().stages().findById(stageId_)) throw std::invalid_argument("no stage " + stageId_);
    composer().registerScene(kCollection, [] { return std::make_unique<CollectionStandIn>(); });
    // Loaded now, without an event, so that its first show "did" is heard too.
    composer().loadScene(sceneName())->addEventListener("show", [this](const eng::SceneEvent& e) {
        if (e.phase == "did") ++showDids_;
    });
    listen();
}

// The host goes while the unlock record its listeners write into is still here.
StageGame::~StageGame() {
    // The base destructor would reset these only after this class's members are gone; it then
    // finds both pointers empty.
    host.reset();
    server.reset();
}

void StageGame::listen() {
    // The overlay and its parameters are copied during the event, since both can differ by the
    // time a test looks. Each listener keeps its own copy of the ending's number.
    for (auto& [n, ending] : stage().endings)
        unlockListeners_.push_back(ending->addEventListener("ending-unlock", [this, n = n](const game::EndingEvent&) {
            unlocks_.push_back({n, overlay(), resultParams()});
        }));
}

std::string StageGame::current() const { return host->app().composer().currentSceneName(); }
std::string StageGame::overlay() const { return host->app().composer().overlaySceneName(); }

game::Stage& StageGame::stage() { return *host->app().progress().stages().findById(stageId_); }

game::StageScene* StageGame::scene() const {
    return dynamic_cast<game::StageScene*>(host->app().composer().getScene(sceneName()));
}

CollectionStandIn* StageGame::collection() const {
    return dynamic_cast<CollectionStandIn*>(host->app().composer().getScene(kCollection));
}

eng::SceneParams StageGame::resultParams() const {
    auto* result = host->app().composer().getScene(kResult);
    return result ? result->params() : eng::SceneParams();
}

std::vector<std::string> StageGame::overlayAtUnlock() const {
    std::vector<std::string> names;
    for (const UnlockSeen& u : unlocks_) names.push_back(u.overlay);
    return names;
}

// Stops with false at the first step that fails, so later taps do not land on the wrong screen.
bool StageGame::enterFromStageList(const std::string& card) {
    advance(1000);
    if (current() != "scenes.stage_list") return false;
    if (!tapImage("ui/intro/close.png")) return false;
    advance(300);
    if (!tapImage(card)) return false;
    advance(100);
    if (!tapImage("ui/download/done.png")) return false;
    // The scene's name alone is not enough: the transition must be over too before the settling
    // time starts.
    if (!host->advanceUntil([this] { return current() == sceneName() && !composer().inTransition(); }, 60000))
        return false;
    advance(kSettle);
    return true;
}

void StageGame::enter(eng::SceneParams params) {
    auto& s = stage();
    // The listener writes to this local by reference, so it is removed before the function
    // returns, also when no download was needed.
    bool ended = false;
    auto a = s.addEventListener("dl_done", [&](const game::StageEvent&) { ended = true; });
    if (!s.isDownloaded()) {
        s.downloadResource();
        host->advanceUntil([&] { return ended; }, 60000);
    }
    s.removeEventListener(a);
    eng::SceneOptions o;
    o.params = std::move(params);
    // Taken before the change, so the wait is for this visit's show: with 2 so far, it ends at 3.
    // Earlier visits do not count.
    const int before = showDids_;
    host->app().shell().sceneChange.gotoScene(sceneName(), o);
    host->advanceUntil([this, before] { return showDids_ > before; }, 5000);
}

void StageGame::replay(int ending) {
    if (showDids_ == 0) retry();  // downloaded, and the stage played once
    stage().tutorial.clear("survey");
    auto& change = host->app().shell().sceneChange;
    // The collection has to be the current scene before the replay opens as a modal over it.
    change.gotoScene(kCollection);
    advance(kSettle);
    eng::SceneOptions o;
    // The ending is passed by its title, not its number; at throws if the stage has no such
    // ending.
    o.params = {{"showAnimOnly", true}, {"animId", stage().endings.at(ending)->getTitle()}};
    o.isModal = true;
    const int before = showDids_;
    change.showAnimation(sceneName(), o);
    host->advanceUntil([this, before] { return showDids_ > before; }, 5000);
}

bool StageGame::closeTutorial() {
    advance(kSettle);  // the popup fades in
    if (!tapImage("ui/tutorial/close.png")) return false;
    advance(300);
    return true;
}

bool StageGame::closeItemPopup() {
    advance(kSettle);
    if (!tapImage("ui/stage/item_popup/close.png")) return false;
    advance(300);
    return true;
}

bool StageGame::skipShown() {
    auto* s = scene();
    return s && s->skipBtn() && s->skipBtn()->picture() && s->skipBtn()->picture()->isVisible;
}

bool StageGame::tapSkip() { return tapImage("ui/stage/skip.png"); }

// The results of both taps are ignored, so a missing skip button or tutorial is no failure. By
// default 850 ms pass for the fade, then closeTutorial waits 400 ms more.
void StageGame::skipPrologue(double fadeMs) {
    tapSkip();
    advance(fadeMs + 50);
    closeTutorial();
}

bool StageGame::tapCentre(eng::Ref<eng::DisplayObject> obj) {
    // Searches the visible objects from the end of the list and taps the first that lies within
    // the target. For a group, that is the centre of one visible part and not of the whole group,
    // whose middle may be empty.
    const eng::DisplayObject* target = obj.get();
    if (!target) return false;
    auto all = eng::visibleObjects(*host->engine().root());
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (isWithin(it->object, target)) {
            host->tap(it->centre().x, it->centre().y);
            return true;
        }
    return false;
}

// Compares the object itself, so another item with the same picture does not match.
int StageGame::slotOf(const eng::Ref<eng::Image>& item) const {
    auto* s = scene();
    auto* bar = s ? s->itemList() : nullptr;
    if (!bar || !item) return -1;
    const auto& slots = bar->slots();
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (slots[static_cast<std::size_t>(i)].isFilled && slots[static_cast<std::size_t>(i)].item == item) return i;
    return -1;
}

// Throws on a bad slot, where dragItem returns false; dragItem therefore checks the range before
// it calls this.
eng::Point StageGame::slotPoint(int slot) const {
    auto* s = scene();
    auto* bar = s ? s->itemList() : nullptr;
    if (!bar || slot < 0 || slot >= game::ItemListView::kSlots) throw std::out_of_range("no item slot");
    const eng::DisplayObject* rect = bar->slots()[static_cast<std::size_t>(slot)].rect.get();
    if (!rect || !rect->parent()) throw std::logic_error("the item bar has no slot rectangle");
    // x and y are in the parent's space, so the parent does the mapping; going through rect itself
    // would count its offset twice.
    return eng::localToContent(*rect->parent(), {rect->x, rect->y});
}

bool StageGame::dragItem(int slot, eng::Point to, double ms) {
    auto* s = scene();
    auto* bar = s ? s->itemList() : nullptr;
    if (!bar || slot < 0 || slot >= game::ItemListView::kSlots) return false;
    const auto& sl = bar->slots()[static_cast<std::size_t>(slot)];
    if (!sl.isFilled || !sl.item) return false;
    const eng::Point from = slotPoint(slot);
    host->drag(from.x, from.y, to.x, to.y, ms);
    return true;
}

bool StageGame::dragItem(int slot, eng::Ref<eng::DisplayObject> onto, double ms) {
    // centreOf throws on a removed object, so that case is turned into false first.
    if (!onto) return false;
    return dragItem(slot, centreOf(onto), ms);
}

eng::Point StageGame::placeOf(eng::Ref<eng::DisplayObject> obj) {
    const eng::DisplayObject* o = obj.get();
    if (!o) throw std::logic_error("the place of a removed object");
    // Without a parent there is nothing to map through, and x and y are returned as they stand.
    return o->parent() ? eng::localToContent(*o->parent(), {o->x, o->y}) : eng::Point{o->x, o->y};
}

eng::Point StageGame::centreOf(eng::Ref<eng::DisplayObject> obj) {
    const eng::DisplayObject* o = obj.get();
    if (!o) throw std::logic_error("the centre of a removed object");
    // Taken from the covered area, so the anchor does not matter: xMin 100 and xMax 180 give x
    // 140, wherever the origin lies.
    const eng::Bounds b = eng::contentBounds(*o);
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

void StageGame::scrollTo(eng::Ref<eng::ScrollView> view, double x, double y) {
    if (!view) throw std::logic_error("no scroll view to set");
    view->scrollToPosition({.x = x, .y = y, .time = 0});
}

} // namespace test
