#include "game/shell/error_report.h"

#include "game/app.h"
#include "game/models/progress.h"
#include "game/modu/debug_print.h"
#include "game/plugin/ads/ads.h"
#include "game/views/stage_select/dl_popup.h"

namespace game {

ErrorReport::ErrorReport(App& app) : app_(app) {
    post_ = [this](const std::string& url, const eng::Json& fields) {
        app_.fnetwork.request(url, "POST", [](const eng::NetworkEvent&) {}, fields);
    };
}

void ErrorReport::install() {
    app_.platform().errors().setListener([this](const eng::UnhandledError& e) { return onError(e); });
}

eng::Json ErrorReport::fields(const eng::UnhandledError& e) const {
    auto& composer = app_.composer();
    eng::Json f = eng::Json::object();
    f["message"] = e.message;
    f["stackTrace"] = e.stackTrace;
    f["prevScene"] = composer.previousSceneName();
    f["currentScene"] = composer.currentSceneName();
    f["appVersion"] = app_.settings.appVer;
    f["platform"] = app_.platform().info().platformName;
    return f;
}

Stage* ErrorReport::damagedStage(const std::string& message) const {
    if (message.find("IMG_ERROR") == std::string::npos && message.find("json.decode") == std::string::npos)
        return nullptr;
    const std::string scene = app_.composer().currentSceneName();
    if (scene.empty()) return nullptr;
    Stage* target = nullptr;
    app_.progress().load();
    for (Stage* s : app_.progress().stages().getList())
        if (scene.find(s->stageId) != std::string::npos) target = s;  // the last one wins
    return target;
}

bool ErrorReport::onError(const eng::UnhandledError& e) {
    Stage* stage = damagedStage(e.message);
    if (stage) repair(*stage);
    if (!app_.settings.urlBase.empty()) post_(app_.settings.urlBase + kPath, fields(e));
    return stage != nullptr;
}

// The download popup follows the forced download and asks for the restart once it is done;
// a download already running is not started again, but each error gets its own popup.
void ErrorReport::repair(Stage& stage) {
    print({"強制DL開始:", stage.stageId});
    app_.platform().native().alerts().show("", "画像のDLが正しく完了していないため再度DLします", {"OK"});
    stage.downloadResource(true);
    DlPopup::create(road(), {}, stage, [this] { askRestart(); })->show();
}

// The popup's way to the ad layer; it needs no scene change, its completion is the restart.
RoadPtr ErrorReport::road() {
    if (!road_) {
        StageSelectHooks hooks;
        hooks.hideAds = [this] { app_.ads().hide(); };
        hooks.displayAd = [this](const std::string& slot) { app_.ads().display(slot); };
        road_ = std::make_shared<StageSelectRoad>(app_.composer(), std::move(hooks));
    }
    return road_;
}

void ErrorReport::askRestart() {
    auto& native = app_.platform().native();
    native.alerts().show("", "アプリを再起動してください", {"OK"}, [&native](const eng::AlertEvent&) {
        native.requestExit();
    });
}

} // namespace game
