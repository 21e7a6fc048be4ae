// The share facade (the global `share`): shares a result, an end card or the ending picture to
// Twitter through the native social-share popup, or to LINE through its address scheme, after
// the share texts of the page kind have been applied. It logs each share to analytics and, as
// LINE tells nothing back, takes a return to the app more than 10 s after leaving it for a sent
// LINE share. init() downloads the movies the share texts name.
// Not here: the share texts themselves (the start-up keeps them as `__share_data`).
#pragma once
#include "engine/anim/timers.h"
#include "engine/core/dispatcher.h"
#include "engine/io/json.h"
#include "game/plugin/share/share_options.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

class App;

class Share {
public:
    static constexpr const char* kTwitterProbe = "twitter://post?message=hello%20world";
    static constexpr const char* kLineAddress = "line://msg/text/";
    static constexpr double kWatchEnd = 2000;  // ms after a resumption or the exit
    static constexpr std::int64_t kLineReturnSeconds = 10;

    // shareTexts: `__share_data` as it stands at each call (null: none arrived yet).
    Share(App& app, std::function<eng::Json()> shareTexts);
    ~Share();
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;

    void twitter(const ShareOptions& options);
    void line(const ShareOptions& options);
    void init();
    // The plain social-popup post (`_post`).
    void post(const ShareOptions& options);

    // Raised when a LINE share is taken for sent.
    eng::Dispatcher& events() { return events_; }
    bool lineShareAwaited() const { return line_share_tap; }
    bool watching() const { return systemListener_ != 0; }

private:
    ComposedShare compose(const ShareOptions& options) const;
    eng::Json recordOf(const std::string& type) const;
    void alert(const std::string& message);
    void logShare(const std::string& service, const std::string& page);
    void watch();
    void stopWatchingLater();
    void onSystem(const std::string& type);
    std::int64_t nowSeconds() const;
    void simulatorCall(const ShareOptions& options);

    App& app_;
    std::function<eng::Json()> shareTexts_;
    eng::Dispatcher events_;
    bool line_share_tap = false;
    std::optional<std::int64_t> suspendedAt_;
    std::function<void(const eng::Event*)> lastListener_;
    std::uint32_t systemListener_ = 0;
    eng::TimerHandle watchEnd_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
