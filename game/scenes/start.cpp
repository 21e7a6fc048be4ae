/*
 * Builds the start screen from one list and sets it moving. build() fills objects_ and, for
 * folders, groups_; the frame loops, the walk, the title and the button find their targets there
 * by name, so it has to run before them. Tweens carry the scene's name as their tag and frame
 * loops keep their handles in loops_. With these the "will" phase of hide stops the motion, before
 * the "did" phase removes the objects.
 */
#include "game/scenes/start.h"

#include "engine/anim/easing.h"
#include "game/app.h"
#include "game/modu/wrapped_calls.h"
#include "game/shell/return_true.h"
#include "game/shell/shell.h"

namespace game {

namespace {
constexpr double kSlow = 700, kNormal = 550, kFast = 400;  // ms per frame
const char* kTitlePieces[] = {"ui/start/title/do.png", "ui/start/title/pika_ri.png", "ui/start/title/nemi.png",
                              "ui/start/title/chan.png"};
// Matched by index with kTitlePieces. A flight takes 300 ms, so the first piece lands at 800 ms as
// the second sets off, and the third lands at 1800 ms as the fourth does.
constexpr double kTitleDelays[] = {500, 800, 1500, 1800};
const char* kStartButton = "ui/start/start.png";
}  // namespace

const std::vector<StartScene::Entry>& StartScene::imageSet() {
    // build() adds the entries to the view in this order. An entry with a null name is a single
    // picture, stored under its path, and its frame time is not used. The title pieces and the
    // start button are looked up by path, so their paths here must stay equal to the constants
    // above.
    static const std::vector<Entry> list = {
        {nullptr, "ui/start/bg_2.png", 0},
        {"gunpe", "ui/start/gunpe", kNormal},
        {"buruzou", "ui/start/buruzou", kSlow},
        {"family", "ui/start/family", kSlow},
        {"debu", "ui/start/debu", kSlow},
        {"girl", "ui/start/girl", kNormal},
        {"butterfly", "ui/start/girl_butterfly", kNormal},
        {"kakaminari", "ui/start/kakaminari", kSlow},
        {"muscle", "ui/start/muscle", kFast},
        {"mama", "ui/start/mama", kSlow},
        {"boy", "ui/start/boy", kNormal},
        {"kanojo", "ui/start/kanojo", kNormal},
        {nullptr, "ui/start/kansuu.png", 0},
        {"kareshi", "ui/start/kareshi", kNormal},
        {"kids", "ui/start/kids", kFast},
        {"cat", "ui/start/cat", kSlow},
        {nullptr, "ui/start/title/do.png", 0},
        {nullptr, "ui/start/title/pika_ri.png", 0},
        {nullptr, "ui/start/title/nemi.png", 0},
        {nullptr, "ui/start/title/chan.png", 0},
        {nullptr, "ui/start/studio_kumiro.png", 0},
        {nullptr, kStartButton, 0},
    };
    return list;
}

// An unknown name gives an empty reference. The callers test for it, so a picture taken off the
// list loses its animation and the rest of the screen carries on.
eng::Ref<eng::DisplayObject> StartScene::object(const std::string& name) const {
    auto it = objects_.find(name);
    return it == objects_.end() ? eng::Ref<eng::DisplayObject>() : it->second;
}

void StartScene::show(const eng::SceneEvent& e) {
    if (e.phase != "will") return;
    build();
    startFrameLoops();
    walkLap();
    flyInTitle();
    pulseStartButton();
    auto& a = app();
    a.sound.playBgm(a.settings.AudioDir + kMusic, 0);
    // Placed after everything from build() and kept in objects_ under its path, so that hide
    // removes it along with the listed pictures.
    objects_["ui/filter_large.png"] = a.shell().pictures.place("ui/filter_large.png", view());
    if (e.params.is_object() && e.params.value("tutorial", false)) openTutorial();
    a.shell().resumeInterstitial->toDisable();
    shown_ = true;
}

void StartScene::build() {
    auto& pictures = app().shell().pictures;
    for (const Entry& entry : imageSet()) {
        if (!entry.name) {
            objects_[entry.path] = pictures.place(entry.path, view());
            continue;
        }
        // The closing slash tells the folder "ui/start/girl" from "ui/start/girl_butterfly", whose
        // path begins with the same text.
        ExImage group = ExImage::create(pictures.pathsUnder(std::string(entry.path) + "/"), view());
        objects_[entry.name] = group.group();
        groups_[entry.name] = group;
    }
    if (auto cat = object("cat")) cat->y += kCatDrop;
}

// Groups that hold "<name>_a" loop over their pictures whose names hold the group's name.
void StartScene::startFrameLoops() {
    for (const Entry& entry : imageSet()) {
        if (!entry.name) continue;
        ExImage& group = groups_[entry.name];
        const std::string name = entry.name;
        if (!group[name + "_a"]) continue;
        // The handle is kept because cancelling by tag in hide reaches the tweens, while these
        // loops are timers and are cancelled one by one.
        loops_[name] = group.play(entry.frameTime, 0, name);
    }
}

// The girl and her butterfly walk across without end, bobbing as they go.
void StartScene::walkLap() {
    // One lap: five bobs of 1000 ms fill the 5000 ms walk, so both tweens run out together and the
    // next lap starts them afresh.
    auto girl = object("girl"), butterfly = object("butterfly");
    if (!girl || !butterfly) return;
    for (auto& g : {girl, butterfly}) {
        eng::TweenParams bob;
        bob.y = -10;
        bob.time = 1000;
        bob.transition = eng::easing::continuousLoop;
        bob.iterations = 5;
        bob.tag = name();
        wrapped::to(g, std::move(bob));
    }
    eng::TweenParams walk;
    walk.x = app().settings.W;
    walk.time = 5000;
    walk.tag = name();
    // The girl gets her copy of the walk before onComplete is set. The butterfly's walk alone
    // starts the next lap; with the callback on both, every lap would start two more.
    wrapped::to(girl, walk);
    walk.onComplete = [this](eng::Ref<eng::DisplayObject>) {
        // Both go back to x = -200 together, so from the second lap on they cover the same
        // distance in the same time.
        for (auto& g : {object("girl"), object("butterfly")})
            if (g) g->x = -200;
        walkLap();
    };
    wrapped::to(butterfly, std::move(walk));
}

void StartScene::flyInTitle() {
    for (int i = 0; i < 4; ++i) {
        auto piece = object(kTitlePieces[i]);
        if (!piece) continue;
        // Each piece starts at eight times its size and fully transparent, so it stays unseen
        // through its delay and then shrinks into place as it fades in.
        piece->xScale = piece->yScale = 8;
        piece->alpha = 0;
        eng::TweenParams p;
        p.xScale = p.yScale = 1;
        p.alpha = 1;
        p.time = 300;
        p.delay = kTitleDelays[i];
        p.tag = name();
        wrapped::to(piece, std::move(p));
    }
}

void StartScene::pulseStartButton() {
    auto button = object(kStartButton);
    if (!button) return;
    eng::TweenParams p;
    p.xScale = p.yScale = 1.02;
    p.time = 1000;
    p.transition = eng::easing::continuousLoop;
    p.iterations = 0;
    p.tag = name();
    wrapped::to(button, std::move(p));
    // The listener captures nothing and reaches the app through app(), so it does not depend on
    // this scene object.
    button->addTapListener([](const eng::TapEvent&) {
        auto& a = app();
        a.shell().sceneChange.gotoScene("scenes.stage_list");
        a.sound.playOnce(a.settings.AudioDir + "se/0button.mp3");
        return true;
    });
}

void StartScene::openTutorial() {
    auto& a = app();
    auto& display = a.engine().display();
    const auto& s = a.settings;
    // Veil, popup picture and close button share one group, so closing removes them with a single
    // call. The veil goes in first, ahead of the picture and the button.
    tutorial_ = display.newGroup(view());
    auto veil = display.newRect(tutorial_, s.CENTER_X, s.CENTER_Y, s.W, s.H);
    veil->setFillColor(0, 0, 0);
    veil->alpha = 0.8;
    blockTouches(veil);
    a.shell().pictures.place("ui/tutorial/start/popup.png", tutorial_);
    auto close = a.shell().pictures.place("ui/tutorial/start/close.png", tutorial_);
    close->addTapListener([this](const eng::TapEvent&) {
        if (tutorial_) tutorial_->removeSelf();
        return true;
    });
    // The fade works on the group's alpha, so its contents appear together, while the veil keeps
    // its own 0.8.
    tutorial_->alpha = 0;
    eng::TweenParams fade;
    fade.alpha = 1;
    fade.time = s.FADE_TIME;
    fade.tag = name();
    wrapped::to(tutorial_, std::move(fade));
}

void StartScene::hide(const eng::SceneEvent& e) {
    auto& a = app();
    if (e.phase == "will") {
        // Undoes the toDisable() of show. The tests let the scene hide even when the shell or its
        // interstitial does not exist.
        if (a.hasShell() && a.shell().resumeInterstitial) a.shell().resumeInterstitial->toEnable();
        a.engine().tweens().cancelTag(name());
        for (auto& [n, t] : loops_) a.engine().timers().cancel(t);
        loops_.clear();
        return;
    }
    // objects_ also holds the display group of every ExImage, so this loop removes those too and
    // groups_ needs no more than clearing.
    for (auto& [n, obj] : objects_)
        if (obj) obj->removeSelf();
    objects_.clear();
    groups_.clear();
    if (tutorial_) tutorial_->removeSelf();
    tutorial_ = {};
    shown_ = false;
}

} // namespace game
