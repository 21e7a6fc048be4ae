// The ad adapters' common base: a dispatcher whose listeners each hear every event and test its
// name themselves, plus the test for reward slots. The ad layer and every adapter are built on it.
// Not the engine's by-name dispatcher.
#pragma once
#include "engine/core/dispatcher.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

using AdListener = std::function<void(const eng::Event&)>;
using AdListenerId = int;

class AdsObject {
public:
    virtual ~AdsObject() = default;

    AdListenerId addEventListener(AdListener listener);
    bool removeEventListener(AdListenerId id);
    // Every listener registered when the dispatch starts and still registered when its turn comes.
    void dispatchEvent(const eng::Event& event);
    std::size_t listenerCount() const { return listeners_.size(); }

    // True when the slot's first 13 characters are "rewardedVideo".
    static bool checkRewardVideo(const std::string& slot);

private:
    std::vector<std::pair<AdListenerId, std::shared_ptr<AdListener>>> listeners_;
    AdListenerId next_ = 1;
};

} // namespace game
