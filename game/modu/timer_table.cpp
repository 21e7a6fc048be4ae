#include "game/modu/timer_table.h"

#include "game/app.h"
#include "game/modu/string_functions.h"

#include <algorithm>

namespace game {

TimerTable::TimerTable() : TimerTable(app().engine().timers()) {}

TimerTable::TimerTable(eng::Timers& timers) : state_(std::make_shared<State>(State{&timers, {}, 1})) {}

void TimerTable::store(const std::string& name, eng::TimerHandle handle) {
    auto& list = state_->byName[name];
    // Forget finished ones so a table that reuses a name for ever stays small.
    std::erase_if(list, [&](eng::TimerHandle h) { return !state_->timers->isPending(h); });
    list.push_back(handle);
}

eng::TimerHandle TimerTable::get(const std::string& name) const {
    auto it = state_->byName.find(name);
    return it == state_->byName.end() || it->second.empty() ? eng::TimerHandle{} : it->second.back();
}

bool TimerTable::cancel(const std::string& name) {
    auto it = state_->byName.find(name);
    if (it == state_->byName.end()) return false;
    bool any = false;
    for (auto h : it->second) any = state_->timers->cancel(h) || any;
    state_->byName.erase(it);
    return any;
}

void TimerTable::cancelAll() {
    for (auto& [name, list] : state_->byName)
        for (auto h : list) state_->timers->cancel(h);
    state_->byName.clear();
    ++state_->clears;
}

void TimerTable::cancelAllExcept(const std::vector<std::string>& keep) {
    std::map<std::string, std::vector<eng::TimerHandle>> kept;
    for (auto& [name, list] : state_->byName) {
        if (std::find(keep.begin(), keep.end(), name) != keep.end()) {
            kept[name] = list;
            continue;
        }
        for (auto h : list) state_->timers->cancel(h);
    }
    state_->byName = std::move(kept);
    ++state_->clears;
}

std::vector<eng::TimerHandle> TimerTable::pauseAll() {
    std::vector<eng::TimerHandle> paused;
    for (auto& [name, list] : state_->byName)
        for (auto h : list)
            if (state_->timers->pause(h)) paused.push_back(h);
    return paused;
}

void TimerTable::resumeAll() {
    for (auto& [name, list] : state_->byName)
        for (auto h : list) state_->timers->resume(h);
}

void TimerTable::resume(const std::vector<eng::TimerHandle>& handles) {
    for (auto h : handles) state_->timers->resume(h);
}

std::string TimerTable::uniqueKey(const std::string& prefix) { return uniqueName(prefix); }

TimerTable::Weak TimerTable::weak() const {
    Weak w;
    w.state_ = state_;
    return w;
}

void TimerTable::Weak::store(const std::string& name, eng::TimerHandle handle) const {
    auto s = std::static_pointer_cast<State>(state_.lock());
    if (!s) return;
    TimerTable t(*s->timers);
    t.state_ = s;
    t.store(name, handle);
}

std::uint64_t TimerTable::Weak::clears() const {
    auto s = std::static_pointer_cast<State>(state_.lock());
    return s ? s->clears : 0;
}

} // namespace game
