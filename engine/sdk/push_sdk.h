// Simulated push-notification service SDK: started with an application key, a sender number and
// a callback for opened notifications; it hands out the device's player id and push token, keeps
// the device's tags (read, delete by names, send a table) and lets the host open a notification
// as if the player had tapped it. Answers come from engine timers, never inside the call.
// Nothing leaves the machine, and the key is never printed.
#pragma once
#include "engine/anim/timers.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class PushSdk {
public:
    // The message and its additional data (none when the notification carried none).
    using Opened = std::function<void(const std::string& message, const std::optional<nlohmann::ordered_json>& data)>;
    using Ids = std::function<void(const std::string& playerId, const std::string& pushToken)>;
    using Tags = std::function<void(const nlohmann::ordered_json& tags)>;

    explicit PushSdk(Timers& timers) : timers_(timers) {}
    ~PushSdk();
    PushSdk(const PushSdk&) = delete;
    PushSdk& operator=(const PushSdk&) = delete;

    void init(const std::string& appKey, const std::string& senderNumber, Opened opened);
    // Heard once the service has started (at once when it already has).
    void idsAvailableCallback(Ids ids);
    // The device's tags as an object of name to value; heard on a later frame.
    void getTags(Tags onTags);
    void deleteTags(const std::vector<std::string>& names);
    void sendTags(const nlohmann::ordered_json& table);

    // Host side.
    bool started() const { return started_; }
    int starts() const { return starts_; }
    const std::string& appKey() const { return appKey_; }
    const std::string& senderNumber() const { return sender_; }
    const nlohmann::ordered_json& tags() const { return tags_; }
    void setTags(nlohmann::ordered_json tags) { tags_ = std::move(tags); }
    // Every tag call in order ("get", "delete a,b", "send a,b").
    const std::vector<std::string>& calls() const { return calls_; }
    std::string playerId = "sim-player-0001";
    std::string pushToken = "sim-push-token-0001";
    // The player opens a notification; false when the service has not started.
    bool openNotification(const std::string& message, std::optional<nlohmann::ordered_json> data = std::nullopt);

private:
    void later(std::function<void()> fn);

    Timers& timers_;
    bool started_ = false;
    int starts_ = 0;
    std::string appKey_, sender_;
    Opened opened_;
    std::vector<Ids> waitingIds_;
    nlohmann::ordered_json tags_ = nlohmann::ordered_json::object();
    std::vector<std::string> calls_;
    std::vector<TimerHandle> pending_;
};

} // namespace eng
