/*
 * Registers the game's commands and dump sections with the automation driver. A command works in
 * two steps: its parser checks the words and copies them into an action, and the action reads the
 * app's state when it is run, not when the line is parsed. In the expect and wait commands the
 * word "none" becomes an empty name, which stands for no scene or overlay, and an empty name is
 * written as "none" again in a failure.
 */
#include "game/shell/driver_commands.h"

#include "engine/audio/audio.h"
#include "engine/host/driver.h"
#include "engine/host/headless_host.h"
#include "engine/host/platform.h"
#include "game/app.h"
#include "game/shell/shell.h"

#include <functional>

namespace game {

// Frames run until the named scene (or overlay) is the current one, failing after the given
// milliseconds: a scene's first frame however long its download or change takes, the end of a
// replay however long its ending runs.
static eng::Driver::Parser waitUntilShown(eng::Driver& driver, const char* what, std::function<std::string()> current) {
    // The text in what is kept as a bare pointer, so callers must pass a string that outlives the
    // command, such as a literal.
    return [&driver, what, current](const eng::DriverArgs& a) -> eng::Driver::Action {
        a.expectCount(2, 2);
        std::string want = a.word(0) == "none" ? "" : a.word(0);
        const auto limit = static_cast<eng::Micros>(a.nonNegative(1) * eng::kMicrosPerMilli);
        return [&driver, what, current, want, limit] {
            eng::HeadlessHost& host = driver.host();
            // The deadline counts from the moment the action starts and is measured on the
            // engine's clock, not in real time.
            const eng::Micros until = host.engine().now() + limit;
            // The name is compared before the deadline is looked at. A scene already shown passes
            // without running a frame, one that arrives on the last frame still passes, and a
            // limit of 0 amounts to a check on the spot.
            while (current() != want) {
                if (host.engine().now() >= until) {
                    std::string found = current();
                    return eng::DriverResult::fail(std::string(what) + " " + (want.empty() ? "none" : want) + " within " +
                                                       std::to_string(limit / eng::kMicrosPerMilli) + " ms",
                                                   found.empty() ? "none" : found);
                }
                host.frame();
            }
            return eng::DriverResult::ok();
        };
    };
}

// Every busy channel, its file named below the sound folder ("se/1jump.mp3") as the game names it.
static eng::Json audioChannels(App& app) {
    eng::Audio& audio = app.platform().audio();
    const std::string& dir = app.settings.AudioDir;
    eng::Json list = eng::Json::array();
    for (int ch = 1; ch <= eng::Audio::kChannelCount; ++ch) {
        auto s = audio.channelState(ch);
        // Idle channels are left out, so an entry's place in the list is not its number; the
        // "channel" field gives that, counted from 1.
        if (!s) continue;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. With a folder of "snd/", "snd/se/1jump.mp3" becomes "se/1jump.mp3"; a
        // source from elsewhere keeps its whole path.
        std::string file = s->source.rfind(dir, 0) == 0 ? s->source.substr(dir.size()) : s->source;
        list.push_back({{"channel", ch},
                        {"file", file},
                        {"state", s->paused ? "paused" : "playing"},
                        {"volume", s->volume},
                        {"loops", s->loops}});
    }
    return list;
}

// The commands and dump sections keep references to app, and the two waits to driver as well, so
// both must outlive their use.
void addDriverCommands(eng::Driver& driver, App& app) {
    driver.addCommand("expect scene", [&app](const eng::DriverArgs& a) -> eng::Driver::Action {
        a.expectCount(1, 1);
        std::string want = a.word(0) == "none" ? "" : a.word(0);
        return [&app, want] {
            std::string found = app.composer().currentSceneName();
            return found == want ? eng::DriverResult::ok()
                                 : eng::DriverResult::fail("scene " + (want.empty() ? "none" : want),
                                                           found.empty() ? "none" : found);
        };
    });
    driver.addCommand("expect overlay", [&app](const eng::DriverArgs& a) -> eng::Driver::Action {
        a.expectCount(1, 1);
        std::string want = a.word(0) == "none" ? "" : a.word(0);
        return [&app, want] {
            std::string found = app.composer().overlaySceneName();
            return found == want ? eng::DriverResult::ok()
                                 : eng::DriverResult::fail("overlay " + (want.empty() ? "none" : want),
                                                           found.empty() ? "none" : found);
        };
    });
    // A scene no screen leads to (the beach "scenes.sea2") is opened by its name.
    driver.addCommand("goto", [&app](const eng::DriverArgs& a) -> eng::Driver::Action {
        a.expectCount(1, 1);
        std::string name = a.word(0);
        return [&app, name] {
            // An unregistered name fails the command here, before the scene-change wrapper is
            // asked for it.
            if (!app.composer().isRegistered(name)) return eng::DriverResult::fail("a registered scene " + name, "none");
            app.shell().sceneChange.gotoScene(name);
            // Success means that the change was requested; a script that needs the scene on screen
            // follows with wait-scene.
            return eng::DriverResult::ok();
        };
    });
    driver.addCommand("wait-scene", waitUntilShown(driver, "scene", [&app] { return app.composer().currentSceneName(); }));
    // With "none" this waits until the overlay has closed.
    driver.addCommand("wait-overlay", waitUntilShown(driver, "overlay", [&app] { return app.composer().overlaySceneName(); }));
    // Sections are functions, so each dump reads the values of its own moment. Names go in as they
    // are: no scene shows as an empty string here, not as "none".
    driver.addDumpSection("scene", [&app] { return eng::Json(app.composer().currentSceneName()); });
    driver.addDumpSection("overlay", [&app] { return eng::Json(app.composer().overlaySceneName()); });
    driver.addDumpSection("audio", [&app] { return audioChannels(app); });
}

} // namespace game
