/*
 * Assembles the game's shared services over a platform and publishes the app as the current one.
 * Construction makes the scene manager, progress and plug-ins; the shell comes later, on the first
 * startUp. Apps nest: each remembers the one before it and restores it when destroyed, so they
 * must be destroyed in reverse order of creation.
 */
#include "game/app.h"

#include "game/models/progress.h"
#include "game/modu/remote_popup.h"
#include "game/plugin/ads/ads.h"
#include "game/plugin/analytics/analytics.h"
#include "game/plugin/notification/notification.h"
#include "game/plugin/share/share.h"
#include "game/shell/shell.h"

#include <stdexcept>

namespace game {

namespace {
App* current = nullptr;
}

App::App(eng::Platform& platform, BuildFlags flags, Settings s)
    : buildFlags(flags), settings(std::move(s)), sound(platform), positions(platform), sdks(platform.engine().timers()),
      platform_(platform), previous_(current) {
    // Set before the services below are made, so their constructors can already reach this app
    // through app().
    current = this;
    fnetwork.showRemotePopup = remotePopupCommand;
    twinNetwork.showRemotePopup = remotePopupCommand;
    composer_ = std::make_unique<eng::SceneManager>(platform.engine(), eng::Size{settings.W, settings.H});
    progress_ = std::make_unique<Progress>(*this);
    analytics_ = std::make_unique<Analytics>(*this, sdks.analytics);
    ads_ = std::make_unique<Ads>(AdsContext::standard(*this, analytics_.get()), sdks);
    // The shell does not exist yet, so it is looked up at each call; before start-up the share
    // data is a null Json.
    share_ = std::make_unique<Share>(*this, [this] { return shell_ ? shell_->share_data : eng::Json(); });
    notification_ = std::make_unique<Notification>(*this, sdks.push);
}

App::~App() {
    // Users go before what they use: the shell first, and the ads before the analytics whose raw
    // pointer they were given. The current app is restored last, so app() still works during these
    // destructors.
    shell_.reset();
    notification_.reset();
    share_.reset();
    ads_.reset();
    analytics_.reset();
    progress_.reset();
    composer_.reset();
    current = previous_;
}

Shell& App::startUp() {
    if (!shell_) {
        shell_ = std::make_unique<Shell>(*this);
        // Started only once stored, so code run by start() can already call shell().
        shell_->start();
    }
    return *shell_;
}

Shell& App::shell() {
    if (!shell_) throw std::logic_error("the app has not started up");
    return *shell_;
}

App& app() {
    if (!current) throw std::logic_error("no app is running");
    return *current;
}

bool hasApp() { return current != nullptr; }

} // namespace game
