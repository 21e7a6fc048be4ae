#include "game/shell/driver_commands.h"

#include "engine/host/driver.h"
#include "game/app.h"
#include "game/shell/shell.h"

namespace game {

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
            if (!app.composer().isRegistered(name)) return eng::DriverResult::fail("a registered scene " + name, "none");
            app.shell().sceneChange.gotoScene(name);
            return eng::DriverResult::ok();
        };
    });
    driver.addDumpSection("scene", [&app] { return eng::Json(app.composer().currentSceneName()); });
    driver.addDumpSection("overlay", [&app] { return eng::Json(app.composer().overlaySceneName()); });
}

} // namespace game
