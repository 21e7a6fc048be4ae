// The face every ad adapter shows the ad layer: start, load in advance, show, remove, and move
// a banner-like ad out of sight and back. Every operation is optional; the outcome of a show
// comes back as events on the adapter's dispatcher. Also the show option that travels with a
// slot from the caller through the layer to the adapter.
#pragma once
#include "engine/io/json.h"
#include "game/plugin/ads/ads_object.h"

#include <functional>
#include <string>

namespace game {

// A show option: the caller's fields (x, y, width, height, return_obj, popupImage...) and the
// two callbacks some adapters take.
struct AdOption {
    eng::Json values = eng::Json::object();
    std::function<void()> onClose;     // house interstitial: called when the popup closes
    std::function<void()> onPrepared;  // Chartboost prepare: called once at the next loaded ad
    // InMobi native ads: the ad was shown (target: the popup's group, if any) or hidden.
    std::function<void(const eng::Event&)> onShown, onHidden;

    bool has(const std::string& key) const { return values.contains(key) && !values[key].is_null(); }
    double number(const std::string& key, double fallback = 0) const {
        return has(key) && values[key].is_number() ? values[key].get<double>() : fallback;
    }
    bool flag(const std::string& key) const { return has(key) && values[key].is_boolean() && values[key].get<bool>(); }
};

class AdAdapter : public AdsObject {
public:
    // The identifiers the layer gathered from the configuration.
    virtual void init(const eng::Json& option) { (void)option; }
    virtual void prepare(const std::string& slot, const AdOption& option) { (void)slot, (void)option; }
    virtual void show(const std::string& slot, const AdOption& option) { (void)slot, (void)option; }
    virtual void remove(const std::string& slot, const AdOption& option) { (void)slot, (void)option; }
    virtual void unreveal(const std::string& slot) { (void)slot; }
    virtual void reveal(const std::string& slot, const AdOption& option) { (void)slot, (void)option; }
    // Whether show can serve the slot at all (server data naming an odd slot is ignored).
    virtual bool accepts(const std::string& slot) const { (void)slot; return true; }
};

// The event a reward adapter raises: {name, adnetwork, origin_response}.
eng::Event adapterEvent(const std::string& name, const std::string& adnetwork, const eng::Json& originResponse);

} // namespace game
