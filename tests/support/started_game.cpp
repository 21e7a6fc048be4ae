/*
 * Sets up a host on generated art, with a server only on request, and logs what the screens ask
 * for as strings in calls. The hooks append to that list in the order they are called, and count
 * and find search it afterwards. Visibility checks and taps are passed on to the host.
 */
#include "support/started_game.h"

#include <algorithm>

namespace test {

StartedGame::StartedGame(StartedGameOptions options) {
    // The server comes first because the host is given its address; without one, the address in
    // the options is used.
    if (options.server) server = std::make_unique<ServerProcess>();
    host = std::make_unique<TestHost>(
        TestHostOptions{server ? server->url() : options.serverAddress, std::nullopt, options.buildFlags});
    useGeneratedArt(*host, options.data);
}

// The host goes before the server it talks to.
StartedGame::~StartedGame() {
    host.reset();
    server.reset();
}

// The hooks hold this and scenes as plain pointers, so both must outlive them.
game::StageSelectHooks StartedGame::recordingHooks(eng::SceneManager* scenes) {
    game::StageSelectHooks h;
    h.showAd = [this](const std::string& slot, const eng::Json&) { calls.push_back("show " + slot); };
    h.removeAd = [this](const std::string& slot) { calls.push_back("remove " + slot); };
    h.hideAds = [this] { calls.push_back("hide"); };
    h.displayAd = [this](const std::string& slot) { calls.push_back("display " + slot); };
    h.idleInterstitial = [this](bool on) { calls.push_back(on ? "idle on" : "idle off"); };
    h.resumeInterstitial = [this](bool on) { calls.push_back(on ? "resume on" : "resume off"); };
    // Without a manager the scene hooks keep their default state and no scene call is recorded.
    if (!scenes) return h;
    h.gotoScene = [this, scenes](const std::string& scene, const eng::SceneParams& params) {
        // Recorded before it is passed on, so calls the new scene makes during the change come
        // after it in the list.
        calls.push_back("goto " + scene);
        eng::SceneOptions o;
        o.params = params;
        scenes->gotoScene(scene, o);
    };
    h.showOverlay = [this, scenes](const std::string& scene, const eng::SceneOptions& o) {
        calls.push_back("overlay " + scene);
        scenes->showOverlay(scene, o);
    };
    // A replay opens through showOverlay as well; only the recorded word tells it from a plain
    // overlay.
    h.showAnimation = [this, scenes](const std::string& scene, const eng::SceneOptions& o) {
        calls.push_back("animation " + scene);
        scenes->showOverlay(scene, o);
    };
    return h;
}

std::vector<eng::VisibleObject> StartedGame::visible() const { return eng::visibleObjects(*host->engine().root()); }

bool StartedGame::sees(const std::string& suffix) const { return host->seesPicture(suffix); }

bool StartedGame::seesText(const std::string& part) const { return host->seesText(part); }

bool StartedGame::tapImage(const std::string& suffix) { return host->tapPicture(suffix); }

bool StartedGame::download(game::Stage& s) {
    // Success and failure both end the wait, and the stage's own state decides the result, so a
    // timeout needs no case of its own.
    bool ended = false;
    auto a = s.addEventListener("dl_done", [&](const game::StageEvent&) { ended = true; });
    auto b = s.addEventListener("dl_failure", [&](const game::StageEvent&) { ended = true; });
    s.downloadResource();
    advanceUntil([&] { return ended; }, 60000);
    s.removeEventListener(a);
    s.removeEventListener(b);
    return s.isDownloaded();
}

// Whole strings are compared: "show" does not count "show footer".
int StartedGame::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// For "hide", "show footer", "hide", a search for "hide" from 1 gives 2. Passing the last result
// plus one finds the next match.
int StartedGame::find(const std::string& c, std::size_t from) const {
    for (std::size_t i = from; i < calls.size(); ++i)
        if (calls[i] == c) return static_cast<int>(i);
    return -1;
}

} // namespace test
