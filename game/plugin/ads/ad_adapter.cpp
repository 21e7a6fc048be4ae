/*
 * Builds the event adapters raise, with the name as both type and "name" field.
 */
#include "game/plugin/ads/ad_adapter.h"

namespace game {

eng::Event adapterEvent(const std::string& name, const std::string& adnetwork, const eng::Json& originResponse) {
    return eng::Event(name, {{"name", name}, {"adnetwork", adnetwork}, {"origin_response", originResponse}});
}

} // namespace game
