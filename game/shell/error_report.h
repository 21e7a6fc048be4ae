// The unhandled-error report: every error that escapes a callback is posted to the server's
// "error_reports.php" with its six fields. A picture or JSON error ("IMG_ERROR", "json.decode")
// inside a stage scene is taken for a damaged download of that stage: the player is told, the
// stage is downloaded again by force under a download popup and, once done, asked to restart;
// such an error counts as handled. Not here: retries of the post (the request client's), the
// download itself, the popup's views.
#pragma once
#include "engine/core/error_route.h"
#include "engine/io/json.h"
#include "game/views/stage_select/stage_select_hooks.h"

#include <functional>
#include <string>

namespace game {

class App;
class Stage;

class ErrorReport {
public:
    static constexpr const char* kPath = "error_reports.php";
    // Posts a form of fields to an address; the answer is ignored. Default: the request client.
    using Poster = std::function<void(const std::string& url, const eng::Json& fields)>;

    explicit ErrorReport(App& app);

    // Becomes the engine's unhandled-error listener.
    void install();
    // The listener: true when the error was a damaged download (handled).
    bool onError(const eng::UnhandledError& e);

    void setPoster(Poster p) { post_ = std::move(p); }
    // The fields of a report for e, as they are now.
    eng::Json fields(const eng::UnhandledError& e) const;
    // The stage whose download an error in the current scene points to, or null.
    Stage* damagedStage(const std::string& message) const;

private:
    void repair(Stage& stage);
    void askRestart();
    RoadPtr road();

    App& app_;
    Poster post_;
    RoadPtr road_;
};

} // namespace game
