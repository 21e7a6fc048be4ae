// TimerTable: a scene's (or a visit's) timers by name. Storing under a name that is taken keeps
// the earlier handle too: lookup gives the latest, and cancelling, pausing or resuming reaches
// every handle the table was given, so no pending timer is lost to a reused name.
#pragma once
#include "engine/anim/timers.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class TimerTable {
public:
    TimerTable();  // on the current app's timers
    explicit TimerTable(eng::Timers& timers);
    // Copies share one table.

    void store(const std::string& name, eng::TimerHandle handle);
    // The latest handle stored under name; an invalid one when none is.
    eng::TimerHandle get(const std::string& name) const;
    bool has(const std::string& name) const { return state_->byName.count(name) != 0; }

    // Every handle under the name; true when one of them was still pending. The name goes.
    bool cancel(const std::string& name);
    void cancelAll();
    // Every handle but those under the kept names, which go on as they were.
    void cancelAllExcept(const std::vector<std::string>& keep);
    // Pauses what is running and returns exactly those, so that resume(handles) undoes only them.
    std::vector<eng::TimerHandle> pauseAll();
    void resumeAll();
    void resume(const std::vector<eng::TimerHandle>& handles);

    // A fresh key for a one-off timer: "timer" + clock in ms + a counter.
    static std::string uniqueKey(const std::string& prefix = "timer");

    std::size_t size() const { return state_->byName.size(); }

    // For deferred work that may outlive the table (a step chain): stores only while it lives.
    class Weak {
    public:
        void store(const std::string& name, eng::TimerHandle handle) const;
        // Changes whenever the table is cancelled as a whole (and when the table goes).
        std::uint64_t clears() const;

    private:
        friend class TimerTable;
        std::weak_ptr<void> state_;
    };
    Weak weak() const;

private:
    struct State {
        eng::Timers* timers;
        std::map<std::string, std::vector<eng::TimerHandle>> byName;
        std::uint64_t clears = 1;  // cancelAll() calls, from 1 (0: the table is gone)
    };
    std::shared_ptr<State> state_;
};

} // namespace game
