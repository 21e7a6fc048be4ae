// Push registration against the local server, the push service's tags, the option checks and
// the alerts of opened notifications.
#include "engine/core/error_route.h"
#include "game/plugin/notification/notification.h"
#include "tests/support/server_process.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

namespace {

// Both entries are required, and the product number must be text, as the option test below shows.
const eng::Json kOptions = {{"one_signal_application_key", "5b2f7c1e-8a4d-4e6b-9c3f-1d2e3f4a5b6c"},
                            {"google_product_number", "104857600123"}};
constexpr const char* kPath = "zarto/pell_ridge/push/init.php";

// Keeps only the push registrations, in the order the server logged them, since the app may send
// other requests too.
std::vector<nlohmann::json> registrations(const test::ServerProcess& server) {
    std::vector<nlohmann::json> out;
    for (auto& r : server.requests())
        if (r.value("path", "").find("push/init.php") != std::string::npos) out.push_back(r);
    return out;
}

// The server must run before the host is built, because its address goes into the host's options;
// that is why the host is held by pointer. Members are destroyed in reverse order, so the host
// goes before the server it talks to.
struct Pushed {
    test::ServerProcess server;
    std::unique_ptr<test::TestHost> host;

    Pushed() {
        test::TestHostOptions o;
        o.serverAddress = server.url();
        host = std::make_unique<test::TestHost>(o);
    }
    game::Notification& facade() { return host->app().notification(); }
    eng::PushSdk& sdk() { return host->app().sdks.push; }
    // A file that cannot be read gives "", so an empty result stands for "nothing saved".
    std::string info() {
        auto r = host->files().read(eng::BaseDir::Documents, "info.json");
        return r.ok ? r.value : "";
    }
    // Starts the facade and runs until its request has been answered and handled.
    void start() {
        facade().init(kOptions);
        // The server logs the request before the app has dealt with the answer, so a further 200
        // ms are needed before checking what was saved or tagged.
        ASSERT_TRUE(host->advanceUntil([&] { return !registrations(server).empty(); }, 10000));
        host->advance(200);
    }
};

} // namespace

TEST(Notification, TheSavedIdGoesBackToTheServer) {
    struct Case {
        const char* saved;  // "info.json" before the start; nullptr: none
        const char* sentId; // nullptr: no id field
    };
    // An id may be saved as a number or as text and is sent as text either way: 77 goes out as
    // "77". A file without an id, or one that is not JSON, counts as having none and does not stop
    // the registration.
    const Case cases[] = {
        {nullptr, nullptr},
        {R"({"id": 77, "tags": {}})", "77"},
        {R"({"id": "abc"})", "abc"},
        {R"({"tags": {"a": 1}})", nullptr},
        {"not json", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? c.saved : "no file");
        // A new server and host for each case, so that the first registration found is the one
        // this case caused.
        Pushed p;
        if (c.saved) {
            // The file has to be there before the start, because the id is taken from it when the
            // request is made.
            ASSERT_TRUE(p.host->files().write(eng::BaseDir::Documents, "info.json", c.saved));
        }
        p.start();
        auto fields = registrations(p.server).at(0)["fields"];
        EXPECT_EQ(fields["platform"], "Linux");
        EXPECT_EQ(fields["language"], "ja");
        EXPECT_EQ(fields["app_ver"], "1.08");
        if (c.sentId) {
            EXPECT_EQ(fields["id"], c.sentId);
        } else {
            EXPECT_FALSE(fields.contains("id"));
        }
    }
}

TEST(Notification, AnAnswerWithIdIsSavedWholeAndItsTagsReplaceTheDevicesTags) {
    Pushed p;
    // Setting the tags directly leaves no entry in calls(), so the list checked below holds only
    // what the registration did.
    p.sdk().setTags({{"segment", "old"}, {"stale", "1"}});
    // The "extra" entry must disappear: the answer replaces the file and is not merged into it.
    ASSERT_TRUE(p.host->files().write(eng::BaseDir::Documents, "info.json", R"({"id": 5, "extra": "gone"})"));
    const std::string answer = R"({"id":1001,"tags":{"app_ver":"1.08","segment":"local"},"recovery":"r","alert":""})";
    p.server.setFixture(kPath, answer);
    p.start();
    EXPECT_EQ(eng::Json::parse(p.info()), eng::Json::parse(answer));
    EXPECT_EQ(p.facade().id, 1001);
    EXPECT_EQ(p.sdk().tags(), eng::Json({{"app_ver", "1.08"}, {"segment", "local"}}));
    EXPECT_FALSE(p.sdk().tags().contains("stale"));
    // The order matters: the present tags are fetched, all of them are deleted, and then the new
    // ones are sent. "segment" is deleted although it comes back with a new value, and "stale"
    // goes for good.
    const std::vector<std::string> calls = {"get", "delete segment,stale", "send app_ver,segment"};
    EXPECT_EQ(p.sdk().calls(), calls);
}

TEST(Notification, AnswersThatSaveNothingOrLeaveTheTags) {
    struct Case {
        const char* answer;
        bool saved;
    };
    // The id decides whether an answer counts. Without one even its tags are ignored, and an array
    // or a page that is not JSON is treated the same way.
    const Case cases[] = {
        {R"({"id": 9})", true},                        // saved, no tags to apply
        {R"({"tags": {"segment": "new"}})", false},    // no id: nothing at all
        {R"([1, 2])", false},
        {"<html>oops</html>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Pushed p;
        p.sdk().setTags({{"segment", "old"}});
        p.server.setFixture(kPath, c.answer);
        p.start();
        EXPECT_EQ(p.info().empty(), !c.saved);
        if (c.saved) {
            EXPECT_EQ(eng::Json::parse(p.info()), eng::Json::parse(c.answer));
        }
        EXPECT_EQ(p.sdk().tags(), eng::Json({{"segment", "old"}}));
        // Not even a "get" is made when there are no tags to apply.
        EXPECT_TRUE(p.sdk().calls().empty());
        // The push service starts whatever the server answered.
        EXPECT_TRUE(p.sdk().started());
    }
}

TEST(Notification, WrongOptionsStopWithTheirMessage) {
    struct Case {
        eng::Json option;
        const char* message;
    };
    // The last case has both entries but gives the product number as a number, which is refused
    // with a message of its own.
    const Case cases[] = {
        {{{"google_product_number", "104857600123"}}, "ERROR : one_signal_application_keyが設定されていません"},
        {{{"one_signal_application_key", "k"}}, "ERROR : google_product_numberが設定されていません"},
        {{{"one_signal_application_key", "k"}, {"google_product_number", 104857600123}},
         "ERROR : google_product_numberは文字列にして設定して下さい"},
    };
    for (const Case& c : cases) {
        test::TestHost host;
        try {
            host.app().notification().init(c.option);
            // Reached only when init returns without raising, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << "no error for " << c.option.dump();
        } catch (const eng::ScriptError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // The options are checked before anything is started, so a refused init leaves neither the
        // service running nor the facade marked as initialised.
        EXPECT_FALSE(host.app().sdks.push.started());
        EXPECT_FALSE(host.app().notification().is_initialized);
    }
}

TEST(Notification, AnOpenedNotificationShowsTheAlertOfItsData) {
    struct Case {
        std::optional<eng::Json> data;
        const char* title;  // nullptr: no alert
        const char* text;
    };
    // A discount wins over a pressed button when both are present. Its alert shows the
    // notification's own text, while the button's alert shows the id. Data with neither key opens
    // nothing, but no data at all still opens an alert with the general title.
    const Case cases[] = {
        {eng::Json{{"discount", 30}, {"actionSelected", "id1"}}, "Discount!", "本日限定"},
        {eng::Json{{"actionSelected", "id2"}}, "Button Pressed!", "ButtonID:id2"},
        {eng::Json{{"other", 1}}, nullptr, nullptr},
        {std::nullopt, game::Notification::kOpenedTitle, "本日限定"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data ? c.data->dump() : "no data");
        test::TestHost host;  // no server: no registration
        host.app().notification().init(kOptions);
        auto& alerts = host.platform().native().alerts();
        ASSERT_TRUE(host.app().sdks.push.openNotification("本日限定", c.data));
        if (!c.title) {
            EXPECT_TRUE(alerts.open().empty());
            continue;
        }
        ASSERT_EQ(alerts.open().size(), 1u);
        EXPECT_EQ(alerts.top()->title, c.title);
        EXPECT_EQ(alerts.top()->message, c.text);
        // The alert has a single button to dismiss it.
        EXPECT_EQ(alerts.top()->buttons, std::vector<std::string>{"OK"});
    }
}
