// A queue from worker threads (curl, unzip) to the main thread: workers push results, the main
// thread takes them all at once in its poll step and runs the callbacks itself, so game code
// never runs on a worker. Not a general-purpose channel: no bound, no priorities.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace eng {

template <class T>
class DeliveryQueue {
public:
    void push(T item) {
        {
            std::lock_guard lock(mutex_);
            items_.push_back(std::move(item));
        }
        ready_.notify_all();
    }

    // Replaces the newest queued item that `same` matches when `replaceable` says it may be
    // merged (a newer progress report supersedes an undelivered one); otherwise appends.
    template <class Same, class Replaceable>
    void pushMerging(T item, Same same, Replaceable replaceable) {
        {
            std::lock_guard lock(mutex_);
            for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
                if (!same(*it)) continue;
                if (replaceable(*it)) {
                    *it = std::move(item);
                    return;
                }
                break;
            }
            items_.push_back(std::move(item));
        }
        ready_.notify_all();
    }

    std::vector<T> takeAll() {
        std::lock_guard lock(mutex_);
        std::vector<T> out;
        out.swap(items_);
        return out;
    }

    // Blocks until something is queued or the wait is over; true when something is queued.
    bool waitFor(std::chrono::milliseconds maxWait) {
        std::unique_lock lock(mutex_);
        return ready_.wait_for(lock, maxWait, [&] { return !items_.empty(); });
    }

    // Blocks as long as `until`, called under the lock with the queued items (at the start and
    // after every push), names a time to wait to; returns when it names none.
    template <class Until>
    void waitWhile(Until until) {
        std::unique_lock lock(mutex_);
        while (auto deadline = until(std::as_const(items_))) ready_.wait_until(lock, *deadline);
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<T> items_;
};

} // namespace eng
