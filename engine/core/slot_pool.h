// Storage for engine-owned records reached through generational handles (timers, tweens).
// Records never move (a callback stored in one can run while others are added), a released
// slot's handle goes stale at once, and the slot is reused only after the current sweep, so a
// record can release itself from inside its own callback. Sweeps visit records in the order
// they were added, whichever slots they sit in, so work due together runs in start order.
#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace eng {

// Index + generation; the default one never names a record.
template <class Tag>
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t gen = 0;
    bool valid() const { return gen != 0; }
    bool operator==(const Handle&) const = default;
};

template <class T, class Tag>
class SlotPool {
public:
    using H = Handle<Tag>;

    H add(T value) {
        std::uint32_t i;
        if (!free_.empty() && !sweeping_) {  // records added mid-sweep stay out of it
            i = free_.back();
            free_.pop_back();
        } else {
            i = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[i];
        s.value = std::move(value);
        s.live = true;
        ++live_;
        // Stale entries are dropped at the end of each sweep; a pool never swept drops them here.
        if (!sweeping_ && order_.size() >= 2 * live_ + 16) compact();
        order_.push_back({i, s.gen});
        return {i, s.gen};
    }

    T* get(H h) {
        if (h.index >= slots_.size()) return nullptr;
        Slot& s = slots_[h.index];
        return s.live && s.gen == h.gen ? &s.value : nullptr;
    }

    // The handle goes stale now; the record is cleared at the end of the sweep (or now, when
    // no sweep runs).
    void release(H h) {
        if (!get(h)) return;
        Slot& s = slots_[h.index];
        s.live = false;
        if (++s.gen == 0) s.gen = 1;
        --live_;
        released_.push_back(h.index);
        if (!sweeping_) reclaim();
    }

    // fn(handle, record) for every live record that existed when the sweep began, oldest first.
    template <class F>
    void sweep(F&& fn) {
        hold([&] {
            for (std::size_t k = 0, n = order_.size(); k < n; ++k) {
                const H h = order_[k];
                if (T* v = get(h)) fn(h, *v);
            }
        });
    }

    // Runs fn with releases deferred as in a sweep, so records released inside stay readable
    // until fn returns.
    template <class F>
    void hold(F&& fn) {
        const bool outer = !sweeping_;
        sweeping_ = true;
        fn();
        if (outer) {
            sweeping_ = false;
            compact();
            reclaim();
        }
    }

    std::size_t size() const { return live_; }

private:
    struct Slot {
        T value{};
        std::uint32_t gen = 1;
        bool live = false;
    };

    void reclaim() {
        for (std::uint32_t i : released_) {
            slots_[i].value = T{};
            free_.push_back(i);
        }
        released_.clear();
    }

    void compact() {
        std::erase_if(order_, [&](H h) { return get(h) == nullptr; });
    }

    std::deque<Slot> slots_;
    std::vector<H> order_;  // live handles (and some stale ones) in the order they were added
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> released_;
    std::size_t live_ = 0;
    bool sweeping_ = false;
};

} // namespace eng

template <class Tag>
struct std::hash<eng::Handle<Tag>> {
    std::size_t operator()(const eng::Handle<Tag>& h) const noexcept {
        return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(h.index) << 32 | h.gen);
    }
};
