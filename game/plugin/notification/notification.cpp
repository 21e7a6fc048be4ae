/*
 * Links a device to the game's server and to the push SDK. init() first posts the device to the
 * server, then checks its options and starts the SDK; the server's answer arrives later through a
 * callback, updates the id, may replace the tags and is saved to disk. Callbacks handed to the SDK
 * and the network share the alive_ flag, which the destructor clears so that late ones do nothing.
 */
#include "game/plugin/notification/notification.h"

#include "engine/core/error_route.h"
#include "game/app.h"
#include "game/modu/debug_print.h"

namespace game {

namespace {
// dump() would put quotes around a string, so strings are taken as they are; a number such as 123
// becomes "123".
std::string text(const eng::Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }
} // namespace

Notification::Notification(App& app, eng::PushSdk& sdk) : app_(app), sdk_(sdk) {}

Notification::~Notification() {
    *alive_ = false;
    if (systemListener_) app_.engine().input().removeSystemListener(systemListener_);
}

void Notification::init(const eng::Json& option) {
    // This runs before the options are checked, so the device is registered even when a missing
    // option makes init() throw.
    registerDevice();
    // Only the id is worth a debug line: the token is a credential.
    sdk_.idsAvailableCallback([this, alive = alive_](const std::string& playerId, const std::string& pushToken) {
        // The lambda holds its own reference to the flag, so the flag can still be read once the
        // object is gone; members may be touched only after this check.
        if (!*alive) return;
        print({"PLAYER_ID:" + playerId});
        print({"PUSH_TOKEN:" + std::string(pushToken.empty() ? "" : "(hidden)")});
    });
    if (!option.is_object() || !option.contains("one_signal_application_key") ||
        option["one_signal_application_key"].is_null())
        throw eng::ScriptError("ERROR : one_signal_application_keyが設定されていません");
    if (!option.contains("google_product_number") || option["google_product_number"].is_null())
        throw eng::ScriptError("ERROR : google_product_numberが設定されていません");
    if (!option["google_product_number"].is_string())
        throw eng::ScriptError("ERROR : google_product_numberは文字列にして設定して下さい");
    sdk_.init(text(option["one_signal_application_key"]), option["google_product_number"].get<std::string>(),
              [this, alive = alive_](const std::string& message, const std::optional<eng::Json>& data) {
                  if (*alive) opened(message, data);
              });
    is_initialized = true;
    // A repeated init() keeps the first listener instead of adding a second.
    if (!systemListener_)
        systemListener_ = app_.engine().input().addSystemListener([](const eng::SystemEvent& e) {
            if (e.type == "notification") print({"notification", e.type});
        });
}

void Notification::registerDevice() {
    if (app_.settings.urlBase.empty()) return;  // a run without server
    auto saved = app_.files().read(eng::BaseDir::Documents, kInfoFile);
    if (saved.ok) {
        // With exceptions off, broken JSON yields a value that is not an object, so a damaged file
        // leaves the id as it was and the device registers without a saved one.
        auto info = eng::Json::parse(saved.value, nullptr, false);
        if (info.is_object() && info.contains("id")) id = info["id"];
    }
    const auto& platform = app_.platform().info();
    // An appVer of 0 or below is sent as 1.
    eng::Json fields = {{"platform", platform.platformName},
                        {"language", deviceLanguage},
                        {"app_ver", app_.settings.appVer > 0 ? eng::Json(app_.settings.appVer) : eng::Json(1)}};
    if (!id.is_null()) fields["id"] = id;
    app_.fnetwork.request(
        app_.settings.urlBase + "push/init.php", "POST",
        [this, alive = alive_](const eng::NetworkEvent& e) {
            if (*alive) answered(e.response);
        },
        fields);
}

void Notification::answered(const std::string& body) {
    auto answer = eng::Json::parse(body, nullptr, false);
    if (!answer.is_object()) {
        print({"push/init.php: the answer is not a JSON object"});
        return;
    }
    // An answer without an id changes nothing: the tags and the saved file stay as they are.
    if (!answer.contains("id") || answer["id"].is_null()) return;
    id = answer["id"];
    // Before init() has finished starting the SDK, the tags of an answer are passed over, though
    // they are still written to the file below.
    if (answer.contains("tags") && is_initialized) replaceTags(answer["tags"]);
    // The whole answer is saved, but registerDevice() reads back just its id.
    auto written = app_.files().write(eng::BaseDir::Documents, kInfoFile, answer.dump());
    if (!written) print({std::string(kInfoFile) + " not saved: " + written.message});
}

void Notification::replaceTags(const eng::Json& tags) {
    if (!tags.is_object()) return;
    // The SDK's current names are needed first, so that tags the server no longer lists disappear.
    // With {a:1, b:2} there and {b:3} given, a and b are deleted and b:3 is sent. The new tags are
    // captured by value because the caller's answer may be gone when the callback runs.
    sdk_.getTags([this, alive = alive_, tags](const eng::Json& current) {
        if (!*alive) return;
        std::vector<std::string> names;
        if (current.is_object())
            for (const auto& [name, value] : current.items()) names.push_back(name);
        sdk_.deleteTags(names);
        sdk_.sendTags(tags);
    });
}

void Notification::opened(const std::string& message, const std::optional<eng::Json>& data) {
    auto& alerts = app_.platform().native().alerts();
    if (!data) {
        alerts.show(kOpenedTitle, message, {"OK"});
        return;
    }
    // When both keys are present, discount wins; data with neither key shows no alert.
    if (data->is_object() && data->contains("discount")) {
        alerts.show("Discount!", message, {"OK"});
    } else if (data->is_object() && data->contains("actionSelected")) {
        alerts.show("Button Pressed!", "ButtonID:" + text((*data)["actionSelected"]), {"OK"});
    }
}

} // namespace game
