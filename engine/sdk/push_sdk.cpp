/*
 * Keeps the tags in memory and answers id and tag queries through zero-delay timers. Id callbacks
 * registered before init wait in waitingIds_ until init releases them. Tag calls work without a
 * start, while openNotification needs one and runs its callback inside the call.
 */
#include "engine/sdk/push_sdk.h"

namespace eng {

namespace {
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ",") + n;
    return out;
}
} // namespace

PushSdk::~PushSdk() {
    // Pending answers capture this, so none may fire once the object is gone.
    for (auto h : pending_) timers_.cancel(h);
}

void PushSdk::later(std::function<void()> fn) {
    pending_.push_back(timers_.after(0, [fn = std::move(fn)](const TimerEvent&) { fn(); }));
}

void PushSdk::init(const std::string& appKey, const std::string& senderNumber, Opened opened) {
    appKey_ = appKey;
    sender_ = senderNumber;
    opened_ = std::move(opened);
    started_ = true;
    ++starts_;
    // started_ is already true here, so each waiting callback is scheduled rather than queued
    // again.
    auto waiting = std::move(waitingIds_);
    waitingIds_.clear();
    for (auto& ids : waiting) idsAvailableCallback(std::move(ids));
}

void PushSdk::idsAvailableCallback(Ids ids) {
    if (!ids) return;
    if (!started_) {
        waitingIds_.push_back(std::move(ids));
        return;
    }
    later([this, ids = std::move(ids)] { ids(playerId, pushToken); });
}

void PushSdk::getTags(Tags onTags) {
    calls_.push_back("get");
    if (!onTags) return;
    // tags_ is read when the timer fires, so a sendTags made right after getTags shows up in the
    // answer.
    later([this, onTags = std::move(onTags)] { onTags(tags_); });
}

void PushSdk::deleteTags(const std::vector<std::string>& names) {
    calls_.push_back("delete " + joined(names));
    for (const auto& n : names) tags_.erase(n);
}

void PushSdk::sendTags(const nlohmann::ordered_json& table) {
    std::vector<std::string> names;
    // Entries merge into the existing tags; a table that is not an object changes none, yet the
    // call is still recorded.
    if (table.is_object())
        for (const auto& [name, value] : table.items()) {
            tags_[name] = value;
            names.push_back(name);
        }
    calls_.push_back("send " + joined(names));
}

bool PushSdk::openNotification(const std::string& message, std::optional<nlohmann::ordered_json> data) {
    if (!started_ || !opened_) return false;
    opened_(message, data);
    return true;
}

} // namespace eng
