/*
 * Chooses the opening of the thanks by type, adds the common ending and shows it in an untitled
 * native alert.
 */
#include "game/views/thanks_popup.h"

#include "game/app.h"

namespace game {

std::string ThanksPopup::message(const std::string& type) {
    std::string what;
    if (type == "share") what = "シェアで友だちに勧めてくれて";
    if (type == "review") what = "レビューしてくれて";
    return what + "ありがとうございます！\nもっと面白いゲーム作っていきます！！";
}

void ThanksPopup::show(const std::string& type) { app().platform().native().alerts().show("", message(type), {"OK"}); }

} // namespace game
