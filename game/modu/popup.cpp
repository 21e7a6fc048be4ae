#include "game/modu/popup.h"

#include "game/app.h"
#include "game/modu/please_wait.h"

namespace game::popup {

void get(const std::string& id) {
    auto& a = app();
    eng::Json fields = eng::Json::object();
    fields["uid"] = a.userInfoData.value("id", eng::Json());
    fields["id"] = id;
    if (a.userInfoData.contains("token")) fields["token"] = a.userInfoData["token"];
    auto hide = [](const eng::NetworkEvent&) { hideModal(); };
    // urlBase ends with "/", so the address holds two slashes there, as the server has it.
    a.fnetwork.request(a.settings.urlBase + "/ads/get_popup.php", "POST", hide, fields, hide);
}

} // namespace game::popup
