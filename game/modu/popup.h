// The module `popup`: asks the game's server for a popup of another kind by its id. Nothing in
// the game loads it; the answer is not used.
#pragma once
#include <string>

namespace game::popup {

// Posts uid, id and, when the user data has one, token to urlBase + "/ads/get_popup.php" through
// the request client; the answer (or the call's failure) hides the please-wait overlay.
void get(const std::string& id);

} // namespace game::popup
