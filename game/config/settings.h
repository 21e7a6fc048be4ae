// Global settings of the game, assigned at start-up. The API server's address is a setting
// (the part before "zarto/"); the server paths derive from it.
#pragma once
#include "game/config/sdk_keys.h"

#include <optional>
#include <string>

namespace game {

struct Settings {
    std::string projectName = "pell_ridge";
    double appVer = 1.08;
    std::string defaultMessage =
        "笑って脱出、ひらめいて脱出！\n"
        "『ペルリッジ』\n"
        "\n"
        "#ペルリッジ #脱出ゲーム #スタジオクミロ\n"
        "【アプリ詳細】\n"
        "http://127.0.0.1/app\n";
    // The content size every screen is laid out on.
    static constexpr double W = 640, H = 1136;
    static constexpr double CENTER_X = W / 2, CENTER_Y = H / 2;
    std::string serverAddress;  // e.g. "http://127.0.0.1:8080/"
    std::string urlBase;        // serverAddress + "zarto/" + projectName + "/"
    std::string resourcesUrl;   // serverAddress + "zarto/pell_ridge/resources/prod/"
    bool isAndroid = false;
    std::string ImgDir = "images/";
    std::string ModDir = "Modu.";
    std::string PluginDir = "Plugin.";
    std::string AudioDir = "audio/";
    std::string JsonDir = "JSON/";
    std::string NormalFont = "CP Font.otf";
    int FADE_TIME = 230;
    int CM_VIDEO_INTERVAL = 8;
    std::string firstScene = "start";
    int IDLE_INTER_STITIAL = 60;
    int RESUME_INTER_STITIAL = 1;
    std::optional<double> simulatorAudioVolume;  // master volume at start-up, desktop simulator only
    bool isApiTested = false;
    // The push service's options: an application key in UUID form, a twelve-digit sender.
    std::string pushAppKey = "5b2f7c1e-8a4d-4e6b-9c3f-1d2e3f4a5b6c";
    std::string pushSenderId = "104857600123";
    SdkKeys sdk;

    // Every server path derived from one address; "" leaves them empty (no server).
    static Settings withServer(const std::string& address, bool apiTested = false);
};

} // namespace game
