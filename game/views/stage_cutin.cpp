/*
 * Plays a stage's title sequence in two phases driven by timers: start() runs the opening frames,
 * loops() takes over after 1250 ms, and finish() ends it 1500 ms later. The repeating and delayed
 * steps are kept by name in timers_, which pause(), remove() and the destructor walk. Timer
 * callbacks hold weak references, so the caller must keep the returned pointer for the sequence to
 * go on.
 */
#include "game/views/stage_cutin.h"

#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"
#include "game/modu/wrapped_calls.h"

namespace game {

namespace {
eng::Timers& timers() { return app().engine().timers(); }
} // namespace

// Counts bytes, not characters: eleven characters of three bytes each make 33 and get 50, while
// thirteen make 39 and get 60.
double StageCutin::titleSize(const std::string& name) { return name.size() >= 31 && name.size() <= 36 ? 50 : 60; }

std::shared_ptr<StageCutin> StageCutin::create(eng::Ref<eng::Group> group, const Stage& stage,
                                               std::function<void()> onComplete) {
    std::shared_ptr<StageCutin> c(new StageCutin());
    c->onComplete_ = std::move(onComplete);
    c->build(group, stage);
    // Must follow the shared_ptr's construction, because start() takes weak_from_this().
    c->start();
    return c;
}

StageCutin::~StageCutin() {
    for (auto& [k, t] : timers_) timers().cancel(t);
    timers().cancel(intro_);
}

void StageCutin::build(eng::Ref<eng::Group> parent, const Stage& stage) {
    auto& a = app();
    const auto& s = a.settings;
    group_ = a.engine().display().newGroup(parent);
    group_->name = "StageCutin";
    newImage(group_, s.ImgDir + "ui/stage_title/bg.jpg", s.CENTER_X, s.CENTER_Y);
    std::vector<std::string> dog, sparkle;
    for (int i = 1; i <= 5; ++i) dog.push_back("ui/stage_title/buruzo/" + std::to_string(i) + ".png");
    for (int i = 1; i <= 3; ++i) sparkle.push_back("ui/stage_title/kiran/" + std::to_string(i) + ".png");
    buruzo_ = ExImage::create(dog, group_);
    buruzo_->y += 50;
    kirakira_ = ExImage::create(sparkle, group_);
    kirakira_.hide();
    eng::TextOptions t;
    t.text = stage.getTitle();
    t.x = s.CENTER_X;
    t.y = 400;
    t.width = s.W;
    t.font = s.NormalFont;
    t.fontSize = titleSize(t.text);
    t.align = eng::TextAlign::Center;
    title_ = a.engine().display().newText(group_, t);
}

void StageCutin::start() {
    std::weak_ptr<StageCutin> weak = weak_from_this();
    // 250 times 5 equals kLoopStart, 1250, so change these values together.
    intro_ = buruzo_.play(250, 5, std::vector<std::string>{"1", "2", "1", "2", "3"});
    timers_["start"] = wrapped::after(kLoopStart, [weak](const eng::TimerEvent&) {
        if (auto self = weak.lock()) self->loops();
    });
}

void StageCutin::loops() {
    std::weak_ptr<StageCutin> weak = weak_from_this();
    timers_["buruzo"] = buruzo_.play(300, 0, std::vector<std::string>{"4", "5"});
    timers_["kirakira"] = kirakira_.play(300, 0, std::vector<std::string>{"1", "2", "3"});
    timers_["end"] = wrapped::after(kLength - kLoopStart, [weak](const eng::TimerEvent&) {
        if (auto self = weak.lock()) self->finish();
    });
}

void StageCutin::finish() {
    // Holds the object until done() returns, since the callback may drop the owner's last
    // reference.
    auto keep = shared_from_this();
    // Moved out first because remove() clears onComplete_.
    auto done = std::move(onComplete_);
    remove();
    if (done) done();
}

void StageCutin::remove() {
    for (auto& [k, t] : timers_) timers().cancel(t);
    onComplete_ = nullptr;
    if (auto g = group_.get()) g->removeSelf();
}

void StageCutin::pause() {
    // Records just the timers this call itself paused, so a second pause() adds no duplicates and
    // resume() leaves alone a timer that was already paused. Before 1250 ms the map holds "start"
    // alone.
    for (auto& [k, t] : timers_)
        if (timers().isPending(t) && !timers().isPaused(t) && timers().pause(t)) activeTimers.push_back(t);
}

void StageCutin::resume() {
    for (auto& t : activeTimers) timers().resume(t);
    activeTimers.clear();
}

} // namespace game
