// The named actions: what each gives back, the ones that take the popup away, and the safe forms
// of those that reach outside (links open only for web and store addresses; the user's id is
// posted only to the game's own server).
#include "game/modu/loading_panel.h"
#include "game/modu/remote_popup_actions.h"
#include "popup_world.h"

#include <gtest/gtest.h>

namespace {

using popup_test::PopupWorld;

enum class Gives { Nothing, Function, True };

// A result holding false counts as Nothing, the same as one that holds neither a function nor a
// bool, so the table below does not tell these two apart.
Gives kindOf(const game::ActionResult& r) {
    if (std::holds_alternative<std::function<void()>>(r)) return Gives::Function;
    if (const bool* b = std::get_if<bool>(&r)) return *b ? Gives::True : Gives::Nothing;
    return Gives::Nothing;
}

TEST(RemotePopupActions, WhatEachActionGivesBack) {
    PopupWorld w(false);
    struct Case {
        const char* action;
        Gives gives;
    } cases[] = {
        {"returnTrue", Gives::Function}, {"closeWeb", Gives::Function}, {"set_mic", Gives::Function},
        {"stampDL", Gives::Function},    {"page", Gives::True},          {"closeAll", Gives::Nothing},
        {"closeGroup", Gives::Nothing},  {"tw_follow", Gives::Nothing},  {"res_popup", Gives::Nothing},
        {"cus_popup", Gives::Nothing},   {"tw_connect", Gives::Nothing}, {"tw_post", Gives::Nothing},
        {"fb_connect", Gives::Nothing},  {"set_stamp", Gives::Nothing},  {"point", Gives::Nothing},
        {"openScheme", Gives::Nothing},  {"request", Gives::Nothing},    {"", Gives::Nothing},
        {"someOtherName", Gives::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // A new popup for each case, because some actions, such as closeAll and page, remove the
        // one they are given.
        auto group = game::ResourceManeger(R"([{"type": "rect"}])");
        EXPECT_EQ(kindOf(game::setAction(c.action, group, eng::Json::object())), c.gives);
    }
}

TEST(RemotePopupActions, PointsAndOutsideLinks) {
    PopupWorld w(false);
    auto group = game::ResourceManeger(R"([{"type": "rect"}])");
    game::setAction("point", group, {{"point", "12"}});
    // The point arrives as the text "12" and is stored as the number 12.
    EXPECT_EQ(w.app().userInfoData["point"], 12);
    game::setAction("point", group, {{"other", 1}});
    EXPECT_EQ(w.app().userInfoData["point"], 12) << "no point, no change";

    // The platform could open every one of these; the action opens only web and store addresses.
    for (const char* scheme : {"itms-apps", "market", "javascript", "file", "tel"})
        w.host->platform().native().setCanOpenScheme(scheme, true);
    for (const char* url : {"https://example.com/a", "http://127.0.0.1:9/b", "itms-apps://app/1", "market://details?id=x",
                            "javascript:alert(1)", "file:///etc/passwd", "tel:123", ""})
        game::setAction("openScheme", group, {{"url", url}});
    // The order of the calls is kept, and the empty address is dropped along with the refused
    // schemes.
    EXPECT_EQ(w.host->platform().native().openedURLs(),
              (std::vector<std::string>{"https://example.com/a", "http://127.0.0.1:9/b", "itms-apps://app/1",
                                        "market://details?id=x"}));
}

TEST(RemotePopupActions, TheUsersIdGoesOnlyToTheGamesOwnServer) {
    PopupWorld w;
    w.app().userInfoData["id"] = 8;
    auto group = game::ResourceManeger(R"([{"type": "rect"}])");
    // This reaches the same server under another host name. A request sent by mistake would
    // therefore appear in its log, which is what makes the empty list below meaningful.
    const std::string elsewhere = "http://localhost:" + std::to_string(w.server->port()) + "/" + popup_test::kFixtures + "seen.php";
    game::setAction("request", group, {{"url", elsewhere}});
    EXPECT_FALSE(w.app().modu.loadingPanel.get()) << "nothing is waited for";
    // An element of type "url" is a second way to post, and it must refuse the same address.
    game::ResourceManeger(R"([{"type": "url", "method": "POST", "params": [], "url": ")" + elsewhere + R"("}])");
    // Gives a request sent by mistake time to arrive before the log is read.
    w.host->advance(500);
    EXPECT_TRUE(w.requestsTo("seen.php").empty());

    game::setAction("request", group, {{"url", w.address("seen.php")}, {"param", {{"k", "v"}}}});
    // The loading panel is up while the answer is awaited, so its removal below marks the end of
    // the request.
    EXPECT_TRUE(w.app().modu.loadingPanel.get());
    ASSERT_TRUE(w.host->advanceUntil([&] { return !w.app().modu.loadingPanel.get(); }, 5000));
    auto posted = w.requestsTo("seen.php");
    ASSERT_EQ(posted.size(), 1u);
    // The user's id 8 is sent as the text "8", the language is added, and the entries of "param"
    // join them as fields of their own.
    EXPECT_EQ(posted[0]["fields"], (nlohmann::json{{"uid", "8"}, {"language", "ja"}, {"k", "v"}}));
    EXPECT_TRUE(group.get()) << "without close the popup stays";
}

// Elements are built in order, so the action runs while the text after it is still to come. Once
// the popup is gone the build has to stop, or the text would be added to a removed group.
TEST(RemotePopupActions, AnActionElementThatRemovesThePopupWhileItBuildsEndsTheBuild) {
    for (const char* action : {"closeAll", "closeGroup", "page"}) {
        SCOPED_TRACE(action);
        PopupWorld w(false);
        auto group = game::ResourceManeger(std::string(R"([{"type": "action", "action": ")") + action +
                                           R"("}, {"type": "text", "str": "残り"}])");
        // Lets later frames run, so that anything left over from the build would show itself.
        w.host->advance(200);
        EXPECT_FALSE(group.get());
        EXPECT_FALSE(w.host->seesText("残り"));
        // Not even "showed" was sent, since the popup went away before it was complete.
        EXPECT_TRUE(w.phases.empty());
        w.expectAllGone();
    }
}

} // namespace
