/*
 * Ties scene names to factories, so that the rest of the game can open a screen by name without
 * knowing its class. Menu screens are given a shared StageSelectRoad, their way to other scenes,
 * adverts and interstitials; stage scenes are given a set of hooks made when their factory runs;
 * the simple overlays take nothing. The hooks capture no object and reach the shell through app()
 * when they are called, so building them needs no finished shell.
 */
#include "game/scenes/scene_list.h"

#include "game/app.h"
#include "game/overlays/cutin.h"
#include "game/overlays/depart_nakama_popup.h"
#include "game/overlays/pause.h"
#include "game/overlays/result.h"
#include "game/plugin/ads/ads.h"
#include "game/plugin/ads/screen_ads.h"
#include "game/scenes/cheat.h"
#include "game/scenes/clear_finale.h"
#include "game/scenes/collection.h"
#include "game/scenes/cross_promotion.h"
#include "game/scenes/stage_list.h"
#include "game/scenes/start.h"
#include "game/shell/shell.h"
#include "game/stages/bee/bee_scene.h"
#include "game/stages/depart/depart_scene.h"
#include "game/stages/denchu/denchu_scene.h"
#include "game/stages/gomibako1/gomibako1_scene.h"
#include "game/stages/halloween/halloween_scene.h"
#include "game/stages/kareshi_sagasu/kareshi_sagasu_scene.h"
#include "game/stages/mario/mario_scene.h"
#include "game/stages/openterrace/openterrace_scene.h"
#include "game/stages/park/park_scene.h"
#include "game/stages/ribbon/ribbon_scene.h"
#include "game/stages/rock_climbing/rock_climbing_scene.h"
#include "game/stages/sea1/sea1_scene.h"
#include "game/stages/sea2/sea2_scene.h"
#include "game/stages/suizokukan/suizokukan_scene.h"
#include "game/stages/takeuma/takeuma_scene.h"
#include "game/stages/yukiyama/yukiyama_scene.h"

namespace game {

namespace {

// The stage list's road through the shell: its scene-change wrapper, the ad layer and the
// interstitials, looked up at each call.
StageSelectHooks shellHooks() {
    StageSelectHooks h;
    // The road takes bare parameters while the shell's scene change takes whole options, so they
    // are wrapped here. A scene change through this hook leaves the other options at their
    // defaults; showOverlay and showAnimation below pass the caller's options on.
    h.gotoScene = [](const std::string& scene, const eng::SceneParams& params) {
        eng::SceneOptions o;
        o.params = params;
        app().shell().sceneChange.gotoScene(scene, std::move(o));
    };
    h.showOverlay = [](const std::string& scene, const eng::SceneOptions& o) { app().shell().sceneChange.showOverlay(scene, o); };
    h.showAnimation = [](const std::string& scene, const eng::SceneOptions& o) { app().shell().sceneChange.showAnimation(scene, o); };
    h.showAd = [](const std::string& slot, const eng::Json& option) { showScreenAd(app().ads(), slot, option); };
    h.removeAd = [](const std::string& slot) { app().ads().remove(slot); };
    h.hideAds = [] { app().ads().hide(); };
    h.displayAd = [](const std::string& slot) { app().ads().display(slot); };
    h.idleInterstitial = [](bool on) {
        // The interstitial may not be there, and then the request is dropped, not kept for later:
        // one that is created afterwards does not learn of an earlier on or off. The same holds
        // for resumeInterstitial below.
        auto& idle = app().shell().idleInterstitial;
        if (!idle) return;
        on ? idle->toEnable() : idle->toDisable();
    };
    h.resumeInterstitial = [](bool on) {
        auto& resume = app().shell().resumeInterstitial;
        if (!resume) return;
        on ? resume->toEnable() : resume->toDisable();
    };
    return h;
}

// The stage scenes' road: the kit's shell hooks.
StageFrameHooks stageHooks() { return kit::shellHooks(); }

} // namespace

// Has to run before a scene is opened by name. In this body app is the parameter and hides the
// function app(), so a lambda that needs the global lookup belongs in a helper outside, as in
// shellHooks.
void registerScenes(App& app) {
    auto& composer = app.composer();
    composer.registerScene("scenes.start", [] { return std::make_unique<StartScene>(); });
    // The factories below capture the road by shared_ptr, so it lives as long as one of them or a
    // scene made by them holds it. The stage list, the cross-promotion screen and the cheat screen
    // share this one.
    auto road = std::make_shared<StageSelectRoad>(composer, shellHooks());
    registerStageListScenes(road);
    // A second road with the same hooks and composer, shared by the collection and the clear
    // finale. Whatever state a road keeps is therefore not common to these two and the stage list.
    auto menus = std::make_shared<StageSelectRoad>(composer, shellHooks());
    // This screen takes both kinds of access: the road for the menus and the frame hooks the stage
    // scenes use. Its kName is the same text the stage list's collection button passes to
    // gotoScene, so the two have to change together.
    composer.registerScene(CollectionScene::kName, [menus] { return std::make_unique<CollectionScene>(menus, kit::shellHooks()); });
    composer.registerScene(ClearFinaleScene::kName, [menus] { return std::make_unique<ClearFinaleScene>(menus); });
    // For the stages the name is the contract: a caller that spells it differently does not find
    // the scene. stageHooks() is called inside the factory, so each scene made gets its own set of
    // hooks.
    composer.registerScene("scenes.gomibako1", [] { return std::make_unique<gomibako1::Gomibako1Scene>(stageHooks()); });
    composer.registerScene("scenes.mario", [] { return std::make_unique<mario::MarioScene>(stageHooks()); });
    composer.registerScene("scenes.denchu", [] { return std::make_unique<denchu::DenchuScene>(stageHooks()); });
    composer.registerScene("scenes.sea1", [] { return std::make_unique<sea1::Sea1Scene>(stageHooks()); });
    // Outside the catalogue: no card leads here, only its name.
    composer.registerScene(sea2::Sea2Scene::kName, [] { return std::make_unique<sea2::Sea2Scene>(stageHooks()); });
    composer.registerScene("scenes.takeuma", [] { return std::make_unique<takeuma::TakeumaScene>(stageHooks()); });
    composer.registerScene("scenes.rock_climbing",
                           [] { return std::make_unique<rock_climbing::RockClimbingScene>(stageHooks()); });
    composer.registerScene("scenes.ribbon", [] { return std::make_unique<ribbon::RibbonScene>(stageHooks()); });
    composer.registerScene("scenes.kareshi_sagasu",
                           [] { return std::make_unique<kareshi_sagasu::KareshiSagasuScene>(stageHooks()); });
    composer.registerScene("scenes.openterrace",
                           [] { return std::make_unique<openterrace::OpenterraceScene>(stageHooks()); });
    composer.registerScene("scenes.halloween",
                           [] { return std::make_unique<halloween::HalloweenScene>(stageHooks()); });
    composer.registerScene("scenes.suizokukan",
                           [] { return std::make_unique<suizokukan::SuizokukanScene>(stageHooks()); });
    composer.registerScene("scenes.park", [] { return std::make_unique<park::ParkScene>(stageHooks()); });
    composer.registerScene("scenes.bee", [] { return std::make_unique<bee::BeeScene>(stageHooks()); });
    composer.registerScene("scenes.yukiyama", [] { return std::make_unique<yukiyama::YukiyamaScene>(stageHooks()); });
    composer.registerScene("scenes.depart", [] { return std::make_unique<depart::DepartScene>(stageHooks()); });
    composer.registerScene(DepartNakamaPopup::kName, [] { return std::make_unique<DepartNakamaPopup>(); });
    composer.registerScene(CutinOverlay::kName, [] { return std::make_unique<CutinOverlay>(); });
    composer.registerScene(PauseOverlay::kName, [] { return std::make_unique<PauseOverlay>(); });
    // The stage list opens this screen by the literal "scenes.menu.ads", which has to stay equal
    // to kName.
    composer.registerScene(CrossPromotionScene::kName, [road] { return std::make_unique<CrossPromotionScene>(road); });
    composer.registerScene(CheatScene::kName, [road] { return std::make_unique<CheatScene>(road); });
    composer.registerScene(ResultOverlay::kName, [] { return std::make_unique<ResultOverlay>(); });
}

} // namespace game
