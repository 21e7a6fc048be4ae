// The push facade (the global `notification`): registers the device with the game's server
// ("push/init.php", the answer kept in "info.json" so the id comes back at the next start),
// starts the push service and keeps the device's tags there as the server's answer lists them,
// and shows an alert when the player opens a push notification. Started once by the start-up.
// Not here: local notifications, or any push service beyond the simulated SDK.
#pragma once
#include "engine/io/json.h"
#include "engine/sdk/push_sdk.h"
#include "game/modu/object.h"

#include <optional>
#include <string>

namespace game {

class App;

// The facade; listeners may be added as on any `object` dispatcher.
class Notification : public ObjectDispatcher {
public:
    static constexpr const char* kInfoFile = "info.json";
    static constexpr const char* kOpenedTitle = "OneSignal";  // for a notification without data

    Notification(App& app, eng::PushSdk& sdk);
    ~Notification() override;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    // option: {one_signal_application_key, google_product_number (a text)}. A missing or
    // wrongly typed option is a ScriptError "ERROR : ...".
    void init(const eng::Json& option);

    // The device's id at the game's server (null until known).
    eng::Json id;
    bool is_initialized = false;
    std::string deviceLanguage = "ja";  // the language of the device's locale

private:
    void registerDevice();
    void answered(const std::string& body);
    void replaceTags(const eng::Json& tags);
    void opened(const std::string& message, const std::optional<eng::Json>& data);

    App& app_;
    eng::PushSdk& sdk_;
    std::uint32_t systemListener_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
