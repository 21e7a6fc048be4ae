/*
 * Takes the beach through one visit at a time, from the scene's show and hide events. The "will"
 * phase of show builds the visit, layers, skeletons and kit views; the later phase starts play or
 * a replay. Hiding mirrors this: first everything that moves is stopped, then the views are
 * removed and the parts dropped. The visit's view table is shared by these steps: the layer
 * getters read it, and the removal walks it.
 */
#include "game/stages/sea2/sea2_scene.h"

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/app.h"
#include "game/models/progress.h"
#include "game/modu/positions.h"
#include "game/stages/sea2/prologue_layer.h"
#include "game/stages/sea2/stage_layer.h"
#include "game/views/hint_popup.h"
#include "game/views/tap_effect.h"

namespace game::sea2 {

namespace {

constexpr const char* kTitle = "浜辺";
constexpr int kSoundFade = 1000;

} // namespace

// hideWill cancels just these tags and the scene's own name, so a tag newly used in the play has
// to be added here too.
const std::vector<std::string>& Sea2Scene::tags() {
    static const std::vector<std::string> list = {
        "appearCharas",      "tapAreaBananaBoat", "dolphinAnim", "kanojoRideBananaBoat",
        "kanojoRideDolphin", "bibiruAnim",        "sharkAnim"};
    return list;
}

Sea2Scene::Sea2Scene(std::optional<kit::FrameHooks> hooks) : hooks_(hooks ? std::move(*hooks) : kit::shellHooks()) {}

// Defined here, where StageLayer and PrologueLayer are complete types, as the unique_ptr members
// need to destroy them.
Sea2Scene::~Sea2Scene() = default;

// Gives a null reference between visits, so callers outside a visit must check it.
eng::Ref<eng::Group> Sea2Scene::frontLayer() const {
    return visit_ ? eng::refCast<eng::Group>(visit_->view("frontLayer")) : eng::Ref<eng::Group>();
}

eng::Ref<eng::Group> Sea2Scene::bgLayer() const {
    return visit_ ? eng::refCast<eng::Group>(visit_->view("bgLayer")) : eng::Ref<eng::Group>();
}

void Sea2Scene::show(const eng::SceneEvent& e) {
    // Any phase other than "will" is treated as the second one.
    if (e.phase == "will")
        showWill();
    else
        showDid(e);
}

void Sea2Scene::hide(const eng::SceneEvent& e) {
    if (e.phase == "will")
        hideWill();
    else
        hideDid();
}

void Sea2Scene::showWill() {
    auto& engine = app().engine();
    auto& display = engine.display();
    // Made at the first show and kept for later ones; hideDid leaves it alone.
    if (!record_)
        record_ = std::make_unique<Stage>(app().progress().stages(), kStageId,
                                          eng::Json{{"stageId", kStageId}, {"name", kTitle}}, "");
    app().positions.initPosition(app().settings.ImgDir + "stages/hamabe");
    // The number rises with each visit: the first gets 1, the next 2.
    visit_ = std::make_unique<StageVisit>(engine, ++generation_, name());
    auto& views = visit_->views();
    auto front = display.newGroup(view());
    auto back = display.newGroup(view());
    // frontLayer() reads this entry, so it has to be in the table before the stage layer puts its
    // skeletons there.
    views["frontLayer"] = front;
    views["bgLayer"] = back;
    prologue_ = std::make_unique<PrologueLayer>(*visit_, view());
    prologueBuilt_ = true;
    stage_ = std::make_unique<StageLayer>(*this, *visit_);
    views["prologueLayer"] = prologue_->group();
    views["stageLayer"] = stage_->layer();
    // Raising the layers one after another leaves the last on top: background, prologue, stage,
    // then front.
    for (const auto& layer : {eng::Ref<eng::DisplayObject>(back), eng::Ref<eng::DisplayObject>(prologue_->group()),
                              eng::Ref<eng::DisplayObject>(stage_->layer()), eng::Ref<eng::DisplayObject>(front)})
        layer->toFront();

    bg_ = SkeloHelper::loadSkeleton("skelo_data/hamabe", "bg.atlas", "bg.json", kit::CENTER_X, kit::CENTER_Y, 1,
                                    "animation", {}, true);
    back->insert(bg_->group());
    bg_->group()->toBack();
    views["bg"] = bg_->group();
    visit_->addSkeleton("bg", bg_);
    buildKit();
}

void Sea2Scene::buildKit() {
    auto front = frontLayer();
    auto& views = visit_->views();
    itemList_.emplace(front, visit_.get(), hooks_.resume);
    itemList_->group()->isVisible = false;
    // The hooks are captured by copy, so the callback does not reach back into the scene for them.
    auto openHint = [hooks = hooks_](eng::Ref<eng::Group> group, Ending* ending, std::function<void()> onClose) {
        HintPopup popup(group, hooks, std::move(onClose));
        popup.ending() = ending;
        popup.show();
    };
    menuList_.emplace(front, *record_, hooks_, openHint);
    views["itemList"] = itemList_->group();
    views["menuList"] = menuList_->group();
    views["tapEffectZone"] = TapEffect::create(front);
    tapFilter_.emplace(TapFilter::create(view()));
    tapFilter_->enableTap();
    views["tapFilter"] = tapFilter_->rect();
}

void Sea2Scene::showDid(const eng::SceneEvent& e) {
    if (!visit_) return;
    // Params that are not an object are replaced by an empty one, so both lookups below give their
    // defaults.
    const auto& params = e.params.is_object() ? e.params : eng::SceneParams::object();
    bg_->startAnimation();
    prologue_->remove();
    visit_->views().erase("prologueLayer");
    // A replay returns before stage_->show(), so the normal play does not start beside the ending.
    if (params.value("showAnimationOnly", false)) return replay(params.value("animationId", std::string()));
    stage_->show();
}

// Only the skeleton endings play on their own; any other id ends the replay at
// once.
void Sea2Scene::replay(const std::string& animationId) {
    static const char* const kReplayable[] = {"イルカエンド", "タコを捕まえる", "サメが怒る"};
    for (const char* key : kReplayable)
        if (animationId == key) {
            // Because a completion is passed, the skeleton's "end" hides the overlay and no result
            // opens.
            stage_->showAnim.at(key)(visit_->guard([this] { hideReplay(); }));
            return;
        }
    hideReplay();
}

void Sea2Scene::openResult(const std::string& result) {
    // The first result of a visit wins. hideReplay draws on the same once-only step, so the two
    // cannot both close the overlay.
    if (!visit_ || !visit_->once(EndingStep::Result)) return;
    if (isOverlay()) {
        manager()->hideOverlay();
        return;
    }
    eng::SceneOptions o;
    o.params = {{"result", result}};
    hooks_.overlay(kResultOverlay, o);
}

void Sea2Scene::hideReplay() {
    // The overlay test comes before once, so a call outside a replay does not use up the step that
    // openResult needs.
    if (!visit_ || !isOverlay() || !visit_->once(EndingStep::Result)) return;
    manager()->hideOverlay();
}

// Silences the visit while its views still exist; nothing is removed until hideDid.
void Sea2Scene::hideWill() {
    auto& tweens = app().engine().tweens();
    if (bg_) bg_->stopAnimation();
    tweens.cancelTag(name());
    for (const auto& tag : tags()) tweens.cancelTag(tag);
    transitions_.cancelAll();
    if (visit_) visit_->end(); // every timer and skeleton of the visit, the ending ones too
    app().sound.stopBgm(kSoundFade);
    app().sound.fadeOutActivePlayOnce(kSoundFade);
}

void Sea2Scene::hideDid() {
    auto& tweens = app().engine().tweens();
    if (visit_) {
        for (auto& [key, obj] : visit_->views()) {
            if (!obj) continue;
            // Cancels by target as well, which also catches tweens on a view whose tag is not in
            // tags().
            tweens.cancelTarget(obj);
            obj->removeSelf();
        }
        visit_->views().clear();
    }
    itemList_.reset();
    menuList_.reset();
    tapFilter_.reset();
    stage_.reset();
    prologue_.reset();
    bg_.reset();
    // Goes last, because the stage layer and the item list were built with a reference or pointer
    // to the visit.
    visit_.reset();
}

} // namespace game::sea2
