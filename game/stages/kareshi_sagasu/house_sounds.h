// The house's remembered sound channels: one faded out over a time, and its volume set back
// to full after a delay (a timer of the visit under its step name).
#pragma once
#include <string>

namespace game {
class StageVisit;
}

namespace game::kareshi_sagasu {

void fadeChannel(int channel, double ms);
void volumeBackAfter(StageVisit& visit, const std::string& key, int channel, double ms);

} // namespace game::kareshi_sagasu
