// Simulated Adfully SDK: started with an app id, keeps one video prepared by itself and plays
// it. Reports: "prepared", "failed", "started", "completed", "closed".
#pragma once
#include "engine/sdk/simulated_ad_network.h"

namespace eng {

class AdfullySdk : public SimulatedAdNetwork {
public:
    static constexpr const char* kVideo = "video";
    explicit AdfullySdk(Timers& timers);

    void init(const std::string& appId, Listener listener);
    bool isVideoPrepared() const;
    void playVideo();
};

} // namespace eng
