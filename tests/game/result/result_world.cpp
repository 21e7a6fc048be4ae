/*
 * Sets up a stage with its progress and drives it until the result overlay is open. The progress
 * helpers change the app's own stages and endings in place, and play then runs an ending on
 * virtual time. Picture lookups walk the visible objects anew on each call, so they answer for the
 * display as it is now. Failed set-up steps throw, while a failed lookup gives an empty or false
 * result.
 */
#include "result_world.h"

#include "game/app.h"
#include "game/models/ending.h"
#include "game/models/progress.h"
#include "game/models/stage.h"

#include <stdexcept>

namespace result_test {

namespace {

test::StageWorldOptions options(const std::string& stageId) {
    test::StageWorldOptions o;
    o.stage.stageId = stageId;
    o.realResult = true;
    return o;
}

} // namespace

World::World(const std::string& stageId) : w(options(stageId)) {
    // Bare scenes under these two names give a scene change a target without building the real
    // ones.
    for (const char* scene : {"scenes.menu.clear", "scenes.stage_title"})
        w.composer->registerScene(scene, [] { return std::make_unique<eng::Scene>(); });
}

game::Stage& World::stage(const std::string& id) {
    auto* s = app().progress().stages().findById(id);
    if (!s) throw std::runtime_error("no stage " + id);
    return *s;
}

game::Ending& World::ending(const std::string& id) {
    auto* e = app().progress().endings().findById(id);
    if (!e) throw std::runtime_error("no ending " + id);
    return *e;
}

void World::clearStages(const std::vector<std::string>& ids) {
    for (const auto& id : ids) {
        auto& s = stage(id);
        s.setFlagsForDebug(true, true);
        s.endings.at(1)->setUnlockedForDebug(true);
    }
}

void World::unlockEndingsBut(const std::vector<std::string>& keepLocked) {
    for (game::Ending* e : app().progress().endings().getList()) {
        // Endings already clear keep their state; the others are set both ways, so an ending named
        // in keepLocked is locked again even if it was open.
        if (e->isClear()) continue;
        bool keep = false;
        for (const auto& id : keepLocked) keep = keep || e->endingId == id;
        e->setUnlockedForDebug(!keep);
    }
}

void World::play(int n) {
    w.enter();
    if (!w.stage()->reach(n)) throw std::runtime_error("the ending did not start");
    // The overlay pointer can still be null while time advances, so it is tested before its stage.
    if (!w.host.advanceUntil([this] { return overlay() && overlay()->stage(); }, 2000))
        throw std::runtime_error("the result overlay did not open");
}

void World::setPlayCount(int n) { app().composer().setVariable("playCount", n); }

// The clock's count is divided by 1000 to give milliseconds: 1500000 becomes 1500.0.
double World::now() const { return static_cast<double>(w.host.clock().now()) / 1000.0; }

eng::Ref<eng::DisplayObject> World::picture(const std::string& suffix) const {
    auto all = eng::visibleObjects(*w.host.engine().root());
    const eng::VisibleObject* v = eng::topmostPicture(all, suffix);
    return v ? eng::Ref<eng::DisplayObject>(const_cast<eng::DisplayObject*>(v->object)) : eng::Ref<eng::DisplayObject>();
}

bool World::sees(const std::string& suffix) const { return static_cast<bool>(picture(suffix)); }

bool World::tap(const std::string& suffix) {
    auto all = eng::visibleObjects(*w.host.engine().root());
    const eng::VisibleObject* v = eng::topmostPicture(all, suffix);
    if (!v) return false;
    // True means only that a tap was sent to the picture's centre, not that anything reacted to
    // it.
    w.host.tap(v->centre().x, v->centre().y);
    return true;
}

} // namespace result_test
