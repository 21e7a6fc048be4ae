// An ordered list of callbacks that may be added to or removed from while it is being run:
// removal takes effect at once (a removed callback is not called again), additions take part
// from the next run. Ids are never reused within a list.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

template <class Fn>
class CallbackList {
public:
    using Id = std::uint32_t;

    Id add(Fn fn) {
        Id id = next_++;
        (depth_ ? pending_ : entries_).push_back({id, std::move(fn), false});
        return id;
    }

    // False when no such callback is listed.
    bool remove(Id id) {
        for (auto* list : {&entries_, &pending_})
            for (auto& e : *list)
                if (e.id == id && !e.removed) {
                    e.removed = true;
                    dirty_ = true;
                    if (!depth_) compact();
                    return true;
                }
        return false;
    }

    // call(fn) for each callback in order; stops early when call returns true. Returns whether
    // it stopped early.
    template <class Call>
    bool run(Call&& call) {
        ++depth_;
        bool stopped = false;
        for (std::size_t i = 0, n = entries_.size(); i < n && !stopped; ++i)
            if (!entries_[i].removed) stopped = call(entries_[i].fn);
        if (--depth_ == 0) flush();
        return stopped;
    }

    std::size_t size() const {
        std::size_t n = 0;
        for (auto* list : {&entries_, &pending_})
            for (auto& e : *list) n += !e.removed;
        return n;
    }

private:
    struct Entry {
        Id id;
        Fn fn;
        bool removed;
    };

    void flush() {
        for (auto& e : pending_) entries_.push_back(std::move(e));
        pending_.clear();
        if (dirty_) compact();
    }
    void compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        std::erase_if(pending_, [](const Entry& e) { return e.removed; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    Id next_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

} // namespace eng
