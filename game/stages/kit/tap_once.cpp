#include "game/stages/kit/tap_once.h"

#include <memory>

namespace game::kit {

eng::ListenerId onTap(eng::Ref<eng::DisplayObject> target, const StageVisit& visit, std::function<void()> fn,
                      bool passes) {
    eng::DisplayObject* t = target.get();
    if (!t) return 0;
    auto run = visit.guard(std::move(fn));
    return t->addTapListener([run, passes](const eng::TapEvent&) {
        run();
        return !passes;
    });
}

eng::ListenerId tapOnce(eng::Ref<eng::DisplayObject> target, const StageVisit& visit, std::function<void()> fn,
                        bool passes) {
    return tapOnceAt(target, visit, [fn = std::move(fn)](eng::Point) { if (fn) fn(); }, passes);
}

eng::ListenerId tapOnceAt(eng::Ref<eng::DisplayObject> target, const StageVisit& visit,
                          std::function<void(eng::Point)> fn, bool passes) {
    eng::DisplayObject* t = target.get();
    if (!t) return 0;
    auto run = visit.guard<eng::Point>(std::move(fn));
    auto id = std::make_shared<eng::ListenerId>(0);
    *id = t->addTapListener([target, run, id, passes](const eng::TapEvent& e) {
        // Off before the act runs, so an act that taps again or ends the visit finds it gone.
        if (auto* self = target.get()) self->removeListener(*id);
        run({e.x, e.y});
        return !passes;
    });
    return *id;
}

eng::ListenerId onTapAnswer(eng::Ref<eng::DisplayObject> target, const StageVisit& visit, std::function<bool()> fn) {
    eng::DisplayObject* t = target.get();
    if (!t) return 0;
    // An ended visit takes no tap: what lies beneath hears it as if the target were not there.
    auto run = visit.guard<bool&>(std::function<void(bool&)>([fn = std::move(fn)](bool& takes) { takes = fn && fn(); }));
    return t->addTapListener([run](const eng::TapEvent&) {
        bool takes = false;
        run(takes);
        return takes;
    });
}

} // namespace game::kit
