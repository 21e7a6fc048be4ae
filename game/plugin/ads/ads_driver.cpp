/*
 * Registers the "ads" command of the automation driver. Its one word is parsed before the action
 * is returned, so a bad word is a syntax error; running the action sets the outcome.
 */
#include "game/plugin/ads/ads_driver.h"

#include "engine/host/driver.h"
#include "engine/host/driver_script.h"
#include "game/app.h"

namespace game {

void addAdsDriverCommand(eng::Driver& driver, App& app) {
    driver.addCommand("ads", [&app](const eng::DriverArgs& a) -> eng::Driver::Action {
        a.expectCount(1, 1);
        eng::AdOutcome outcome{};
        if (!eng::parseAdOutcome(a.word(0), outcome)) throw eng::ScriptSyntaxError("ads takes reward, fail or nofill");
        return [&app, outcome] {
            app.sdks.setAdOutcome(outcome);
            return eng::DriverResult::ok();
        };
    });
}

} // namespace game
