// The remote popup of the common library: a popup the game's server describes element by element
// (a JSON list of "image", "text", "rect", "web", "url", "action", "ads" and "id" entries),
// fetched with the twin request client and built one element per frame over everything on
// screen, then shown with the adverts hidden. It belongs to no scene and stays until one of its
// close controls (or an action) takes it away; every way out gives back the advert hide it took.
// A popup still building after kBuildLimitMs (a picture that never arrives, an entry of an
// unknown type) is dropped. The app-wide event "remote_popup" says "showed" and "closed".
// Not here: the named actions (remote_popup_actions.h) and the server-named adverts (the ad layer).
#pragma once
#include "engine/display/group.h"
#include "engine/io/json.h"
#include "engine/net/network_event.h"
#include "game/modu/network.h"

#include <functional>
#include <string>

namespace game {

// A popup that has not shown this long after its answer arrived is dropped.
inline constexpr double kBuildLimitMs = 30000;
// The popup's two fades to full opacity, started together.
inline constexpr double kFadeInMs = 100;
inline constexpr double kFadeInLongMs = 150;
inline constexpr const char* kRemotePopupTag = "remote_popup";

// Fetches the element list from url (a POST of the content size and the platform's name) and
// builds the popup from the answer.
void showRemotePopup(const std::string& url);

// What the request clients hand a `remote_popup` command to: an address opens its popup, anything
// else is logged and ignored.
void remotePopupCommand(const eng::Json& url);

// The twin request client; errorCode is accepted and not used.
void networkRequest2(const std::string& url, const std::string& method, Network::Listener listener,
                     Network::Prepared params, int errorCode = 0);

// Builds a popup from the element list as JSON text and returns its group (empty and invisible
// when the text is not a non-empty JSON list); endAction runs once the popup is shown.
eng::Ref<eng::Group> ResourceManeger(const std::string& text, std::function<void()> endAction = {});

// Closes the popup of group as its close controls do: removes it, closes the web popup, gives
// back its advert hide and raises "remote_popup" "closed". False when no open popup has it.
bool closeRemotePopup(eng::Ref<eng::Group> group);
// Takes the popup of group away without the "closed" event (the actions that remove the group);
// the advert hide is given back all the same.
bool dropRemotePopup(eng::Ref<eng::Group> group);
// Popups building or shown.
std::size_t openRemotePopups();

// A field of a popup's JSON: a number, or a text that reads as one; fallback otherwise.
double popupNumber(const eng::Json& element, const char* key, double fallback);
// A colour component of a "rect": above 1 it is on the 0-to-255 scale.
double rectComponent(const eng::Json& element, const char* key);

// The multipart body of fields and the headers of a twin request.
struct PopupField {
    std::string key;
    eng::Json value;  // a text or a number; null writes a field without a value
};
Network::Prepared popupBody(const std::vector<PopupField>& fields);
// The user's id of "userData.json", when there is one, as a field.
void addUid(std::vector<PopupField>& fields);
// Whether a popup may post the user's id to url: only to the API server's own host.
bool mayPostTo(const std::string& url);

} // namespace game
