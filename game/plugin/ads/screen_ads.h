// How a screen reaches the ad layer through its hooks: an advert shown with a JSON option, and
// the layer's events handed on as JSON. Every screen's hooks go through these two, so a stage,
// the result overlay and a popup all read an event's name the same way.
#pragma once
#include "engine/core/dispatcher.h"
#include "engine/io/json.h"

#include <string>

namespace game {

class Ads;

// Shows slot with option's fields (none when option is not an object).
void showScreenAd(Ads& ads, const std::string& slot, const eng::Json& option);
// The event's data with "name" set to the event's name, which wins over a "name" in the data.
eng::Json screenAdEvent(const eng::Event& e);

} // namespace game
