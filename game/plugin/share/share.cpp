/*
 * Sends shares to Twitter or LINE and reports their outcome to the caller's listener. Both paths
 * compose the share from the current texts, check that the target address can be opened, send,
 * log, remember the listener and start watching system events. Popup results reach the listener
 * directly, while a LINE result is inferred from the times of suspend and resume and passed on
 * through events_. The watch ends by a timer after a resume or exit.
 */
#include "game/plugin/share/share.h"

#include "game/app.h"
#include "game/modu/download.h"
#include "game/modu/string_functions.h"
#include "game/modu/url_encoding.h"
#include "game/modu/wrapped_calls.h"
#include "game/plugin/analytics/analytics.h"
#include "game/plugin/share/share_compose.h"

namespace game {

Share::Share(App& app, std::function<eng::Json()> shareTexts) : app_(app), shareTexts_(std::move(shareTexts)) {
    // Gives a LINE share the same kind of "popup" event that a listener handles for the social
    // popup. It reaches the listener of the latest share, whichever service that used.
    events_.addEventListener("line-post-finish", [this](const eng::Event&) {
        if (!lastListener_) return;
        eng::Event sent("popup", {{"type", "social"}, {"action", "sent"}, {"limitReached", "nil"}});
        lastListener_(&sent);
    });
}

Share::~Share() {
    *alive_ = false;
    app_.engine().timers().cancel(watchEnd_);
    if (systemListener_) app_.engine().input().removeSystemListener(systemListener_);
}

// The texts are fetched at each call, so ones that arrive late are picked up; null means that
// there is no record for this type.
eng::Json Share::recordOf(const std::string& type) const {
    auto texts = shareTexts_ ? shareTexts_() : eng::Json();
    if (!texts.is_object() || !texts.contains(type)) return nullptr;
    return texts[type];
}

ComposedShare Share::compose(const ShareOptions& options) const {
    return composeShare(options, recordOf(options.type), app_.random.generator());
}

void Share::twitter(const ShareOptions& options) {
    auto share = compose(options);
    // An empty link stays empty, because post() takes that to mean no link.
    if (!share.url.empty()) share.url += "?s=" + random(3, "%l%d");
    // Outside Android the caller's service is ignored. On Android a missing one stays unset here
    // and becomes "share" in post().
    auto service = app_.settings.isAndroid ? options.service : std::optional<std::string>("twitter");
    auto record = recordOf(options.type);
    // An image key in the record drops the attachment, including a movie that compose() has just
    // put there; the key's value is not looked at.
    if (share.image && record.is_object() && record.contains("image")) share.image.reset();
    if (!app_.platform().native().canOpenURL(kTwitterProbe)) {
        alert("Twitterにログインしていません");
        return;
    }
    // The caller's options are const, so the composed values go into a copy, which also carries
    // the listener to post().
    ShareOptions sent = options;
    sent.message = share.message;
    sent.url = share.url;
    sent.image = share.image;
    sent.service = service;
    post(sent);
    logShare("twitter", options.type);
    lastListener_ = options.listener;
    watch();
    simulatorCall(options);
}

void Share::line(const ShareOptions& options) {
    auto share = compose(options);
    const std::string address = kLineAddress + url_encode(share.message + "\u3000" + share.url).value_or("");
    if (!app_.platform().native().canOpenURL(address)) {
        alert("LINEがインストールされていません");
        return;
    }
    logShare("line", options.type);
    app_.platform().native().openURL(address);
    // onSystem() notes the time of a suspend only while this flag is set.
    line_share_tap = true;
    lastListener_ = options.listener;
    watch();
    simulatorCall(options);
}

void Share::post(const ShareOptions& options) {
    eng::ShareRequest request;
    request.service = options.service.value_or(app_.settings.isAndroid ? "share" : "twitter");
    request.message = options.message;
    if (!options.url.empty()) request.urls = {options.url};
    if (options.image) request.images = {*options.image};
    request.listener = [listener = options.listener](const eng::Event& e) {
        if (listener) listener(&e);
    };
    app_.platform().native().share().showPopup(std::move(request));
}

void Share::init() {
    auto texts = shareTexts_ ? shareTexts_() : eng::Json();
    if (!texts.is_object()) return;
    for (const auto& [type, record] : texts.items()) {
        // Records without a movie text are skipped. The others are fetched into the temporary
        // directory, where composeShare() expects the file.
        if (!record.is_object() || !record.contains("movie") || !record["movie"].is_string()) continue;
        checkDownload(record["movie"].get<std::string>(), [] {}, eng::BaseDir::Temporary);
    }
}

void Share::alert(const std::string& message) {
    app_.platform().native().alerts().show("SNSシェア", message, {"OK"});
}

void Share::logShare(const std::string& service, const std::string& page) {
    app_.analytics().logEvent("share", {{"type", service}, {"page", page}});
}

void Share::simulatorCall(const ShareOptions& options) {
    if (app_.platform().info().isSimulator && options.listener) options.listener(nullptr);
}

// Integer division drops the fraction: 12,999,999 gives 12.
std::int64_t Share::nowSeconds() const { return app_.engine().wallNow() / 1'000'000; }

void Share::watch() {
    // An end timer left from an earlier share would otherwise remove the listener in the middle of
    // this one.
    app_.engine().timers().cancel(watchEnd_);
    if (systemListener_) return;
    systemListener_ = app_.engine().input().addSystemListener([this](const eng::SystemEvent& e) { onSystem(e.type); });
}

void Share::stopWatchingLater() {
    // Cancelling first keeps a single timer pending, so the 2000 ms count from the latest resume
    // or exit.
    app_.engine().timers().cancel(watchEnd_);
    watchEnd_ = wrapped::after(kWatchEnd, [this, alive = alive_](const eng::TimerEvent&) {
        if (!*alive || !systemListener_) return;
        app_.engine().input().removeSystemListener(systemListener_);
        systemListener_ = 0;
    });
}

void Share::onSystem(const std::string& type) {
    if (type == "applicationSuspend" && line_share_tap) {
        suspendedAt_ = nowSeconds();
    } else if (type == "applicationResume") {
        // The comparison is strict: leaving at 100 and returning at 110 is not enough, 111 is.
        // After a shorter absence the flag and the time both stay set, and another suspend while
        // still watching overwrites the time.
        if (suspendedAt_ && nowSeconds() - *suspendedAt_ > kLineReturnSeconds) {
            events_.dispatchEvent(eng::Event("line-post-finish"));
            line_share_tap = false;
            suspendedAt_.reset();
        }
        stopWatchingLater();
    } else if (type == "applicationExit") {
        stopWatchingLater();
    }
}

} // namespace game
