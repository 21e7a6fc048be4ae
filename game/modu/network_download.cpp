/*
 * Downloads a file and, on failure, shows a window whose button repeats the attempt. start,
 * showErrorWindow and reload form a loop that runs until a download succeeds or the button is left
 * alone. The window is kept in the app's modu state, so all downloads share a single slot.
 */
#include "game/modu/network_download.h"

#include "game/app.h"
#include "game/modu/black_filter.h"
#include "game/modu/picture_button.h"
#include "game/modu/transition.h"

namespace game {

namespace {

// The arguments of one download, copied into each callback so that a retry does not depend on the
// first caller's variables.
struct DownloadCall {
    std::string url, method;
    eng::Http::Listener listener;
    eng::RequestOptions params;
    std::string imageName;
    eng::BaseDir directory;
};

// Declared early because reload calls start, which reaches reload again through the error window.
void start(const DownloadCall& call);

void reload(const DownloadCall& call) {
    auto& slot = app().modu.networkErrorGroup;
    // A copy of the reference, because the slot may hold a newer window by the time the timer
    // fires; only the faded one is removed.
    eng::Ref<eng::Group> window = slot;
    eng::TweenParams out;
    out.alpha = 0;
    out.time = kErrorWindowFadeMs;
    transition::to(window, out);
    app().engine().timers().after(kErrorWindowFadeMs, [window](const eng::TimerEvent&) {
        if (auto* w = window.get()) w->removeSelf();
    });
    // Runs at once, without waiting for the fade to end.
    start(call);
}

void showErrorWindow(const DownloadCall& call) {
    auto& slot = app().modu.networkErrorGroup;
    if (auto* old = slot.get()) old->removeSelf();
    auto& display = app().engine().display();
    const auto& s = app().settings;
    slot = display.newGroup();
    createBlackFilter(0, 0, s.W, s.H, slot);
    if (auto back = display.newImage(slot, s.ImgDir + "connectError/Back.png")) {
        back->x = s.CENTER_X;
        back->y = s.CENTER_Y;
    }
    PictureButton button;
    button.image = s.ImgDir + "connectError/ReloadBtn.png";
    button.pushed = s.ImgDir + "connectError/ReloadBtnPushed.png";
    button.x = 200;
    button.y = 570;
    button.group = slot;
    button.releaseAction = [call] { reload(call); };
    createObject(button);
}

void start(const DownloadCall& call) {
    app().http().download(call.url, call.method, call.directory, call.imageName, call.params,
                          [call](const eng::NetworkEvent& e) {
                              // Events of other phases are passed over, so only the final one
                              // decides between listener and error window.
                              if (e.phase != "ended") return;
                              if (!e.isError && e.status == 200) {
                                  // A missing listener is allowed; the download then succeeds
                                  // silently.
                                  if (call.listener) call.listener(e);
                                  return;
                              }
                              showErrorWindow(call);
                          });
}

} // namespace

void networkDownload(const std::string& url, const std::string& method, eng::Http::Listener listener,
                     const eng::RequestOptions& params, const std::string& imageName, eng::BaseDir directory) {
    start({url, method, std::move(listener), params, imageName, directory});
}

} // namespace game
