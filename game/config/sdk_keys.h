// Identifiers and keys of the outside services (ad networks, analytics), kept as settings so a
// build can replace them; the code reads them from here and never prints them.
#pragma once
#include <string>

namespace game {

struct SdkKeys {
    // Used when the ad configuration names a network without its identifier.
    std::string applovinSdkKey =
        "u8jzPde0IgxLd6GncfBAepfJBd0Kh8oOOL8dKLzd-ocJ2isAjIhKtJ0RlgLKOmxgJTeKdNnFRIBXuDL7DxtpYl";
    std::string unityadsGameId = "729fae92-3d5a-4fd1-2aab-fe228f219e9c";
    std::string vungleAppIdAndroid = "b0eb53f16947ccf25ec84d8d";
    std::string vungleAppIdOther = "bc74254770f58904dba41ecc";
    std::string chartboostAppId;
    std::string chartboostAppSignature;
    // Analytics service, per platform; other platforms start it without a key.
    std::string analyticsKeyAndroid = "ZZG4ZDMEN2KHVDGAJ8GX";
    std::string analyticsKeyIOS = "BENYJQWX4HH5344TFJGV";
    // The reward video's outside connection check; empty: the API server's status page.
    std::string outsideCheckUrl;
};

} // namespace game
