// The named actions of the remote popup's controls and "action" elements. Each is carried out
// for the popup of a group and gives back a function, true, or nothing. The actions that speak
// to components of another app (its response popups, Twitter and Facebook accounts, points,
// microphone, stamps, scenes) are logged and do nothing more; the ones that take the popup away
// give back its advert hide; "openScheme" opens only web and store addresses, and "request"
// posts the user's id only to the game's own server.
#pragma once
#include "engine/display/group.h"
#include "engine/io/json.h"

#include <functional>
#include <string>
#include <variant>

namespace game {

using ActionResult = std::variant<std::monostate, std::function<void()>, bool>;

ActionResult setAction(const std::string& action, eng::Ref<eng::Group> group, const eng::Json& parameter);

} // namespace game
