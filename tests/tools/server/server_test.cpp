// The local game server as the game and the tests meet it: the built binary on a free loopback
// port, fetched over real HTTP.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "support/fixture_file.h"
#include "support/server_process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::ServerProcess;
using test::ServerProcessOptions;

// The length of 45 characters matters: AcceptsAnEmptyFormAndFieldsInAnyOrder counts the bytes of a
// body built with it.
const std::string kBoundary = "MPFD-0123456789abcdef0123456789abcdef01234567";
// Built from kBoundary, so it must stay below it; constants in one source file are initialised
// from top to bottom.
const std::string kFormType = "multipart/form-data; boundary=" + kBoundary;

// A body laid out the way the game's request client writes one: a preamble of two line breaks,
// CRLF between parts, no CRLF after the last value before the closing delimiter.
std::string gameBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body = "\r\n\r\n";
    for (size_t i = 0; i < fields.size(); ++i) {
        body += "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + fields[i].first + "\"\r\n\r\n" +
                fields[i].second;
        // The last value gets its line break from the return below, so each value is followed by
        // exactly one CRLF, which belongs to the next delimiter. Without fields the result is
        // three line breaks and the closing delimiter, the same 57 bytes that a later test spells
        // out.
        if (i + 1 < fields.size()) body += "\r\n";
    }
    return body + "\r\n--" + kBoundary + "--\r\n";
}

// The order matters to one test, which drops the last pair to get a report without platform. The
// stack trace holds a CRLF and a tab, and prevScene is empty, so a plain report already covers a
// value with a line break and one without content.
const std::vector<std::pair<std::string, std::string>> kErrorReport = {
    {"message", "attempt to index a nil value"},
    {"stackTrace", "stack traceback:\r\n\tscenes/stage_list.lua:12"},
    {"prevScene", ""},
    {"currentScene", "scenes.stage_list"},
    {"appVersion", "1.08"},
    {"platform", "linux"},
};

// A complete form for the ad configuration. One test sends it reversed, and another sends platform
// alone and expects language and height to be named as missing.
const std::vector<std::pair<std::string, std::string>> kAdsInit = {
    {"platform", "linux"}, {"language", "ja"}, {"height", "1136"},     {"platformVer", "6.1"},
    {"uid", "1"},          {"ver", "1.08"},    {"login_num", "3"},     {"game_language", "ja"},
};

// Reads in binary mode, so line breaks and NULs stay as they are. A file that cannot be opened
// gives an empty string and no error.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the fixture from the source tree as it is, with {{origin}} still in it. Fixtures that
// contain the placeholder must go through expandOrigin before they can be compared with an answer.
std::string sourceFixture(const std::string& key) {
    return readFile(fs::path(PR_SOURCE_DIR) / "tools/server/fixtures" / key);
}

// Replaces each placeholder with the server's address, as the server does when it answers. The 10
// is the length of {{origin}}. The search goes on from the place of the last replacement, and it
// ends because the address does not contain the placeholder.
std::string expandOrigin(std::string text, const std::string& origin) {
    for (size_t pos = text.find("{{origin}}"); pos != std::string::npos; pos = text.find("{{origin}}", pos)) {
        text.replace(pos, 10, origin);
    }
    return text;
}

// A temporary folder removed with the test.
struct TempDir : test::TempFolder {
    TempDir() : TempFolder("server_test") {}
    void write(const std::string& relative, const std::string& bytes) const {
        test::writeFixture(path() / relative, bytes);
    }
};

// Each test gets a server process of its own, so its request log starts empty and changed fixtures
// do not reach the next test.
class ServerTest : public ::testing::Test {
protected:
    // GoogleTest uses the default options; StaticFilesTest passes its own through this parameter.
    // The base class has to receive them at construction, because the server starts right here.
    explicit ServerTest(ServerProcessOptions options = {}) : server(std::move(options)), client("127.0.0.1", server.port()) {
        client.set_read_timeout(30, 0);
    }

    // Has no slash at the end, unlike server.url(), so a path can be appended directly.
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(server.port()); }

    // The content type names kBoundary, so the body has to be delimited with it too, as gameBody
    // does.
    httplib::Result postForm(const std::string& path, const std::string& body) {
        return client.Post(path, {{"MIME-Version", "1.0"}}, body, kFormType);
    }

    // Gives a null value when nothing has been logged yet. Tests call it right after an answer, so
    // it shows the request they have just made.
    json lastRequest() const {
        std::vector<json> all = server.requests();
        return all.empty() ? json() : all.back();
    }

    // Must be declared before client: members are initialised in this order, and the client needs
    // the port of the running server.
    ServerProcess server;
    httplib::Client client;
};

// --- start-up and command line ---

TEST_F(ServerTest, AnnouncesItsAddressAndListensOnLoopbackOnly) {
    EXPECT_EQ(server.url(), origin() + "/");
    // The kernel's tables write the port as four uppercase hex digits after a colon: port 8080
    // appears as :1F90.
    char local[32];
    std::snprintf(local, sizeof local, ":%04X", server.port());
    int loopback = 0, elsewhere = 0;
    // The IPv6 table is read as well, so a socket listening on all IPv6 addresses would be counted
    // under elsewhere.
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);  // header
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, address, remote, state;
            fields >> slot >> address >> remote >> state;
            if (state != "0A" || !address.ends_with(local)) continue;  // listening sockets of our port
            (address == std::string("0100007F") + local ? loopback : elsewhere)++;
        }
    }
    EXPECT_EQ(loopback, 1);
    EXPECT_EQ(elsewhere, 0);
}

TEST(ServerCommandLine, TakesTheGivenPort) {
    // A port that was free a moment ago.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    // The port stays 0 from the initialiser, which makes bind pick a free one; getsockname then
    // tells which.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
    const int port = ntohs(addr.sin_port);
    // The probe has to let go of the port before the server starts, or the server could not bind
    // it.
    close(probe);

    ServerProcessOptions options;
    options.port = port;
    ServerProcess server(options);
    EXPECT_EQ(server.url(), "http://127.0.0.1:" + std::to_string(port) + "/");
}

TEST(ServerCommandLine, RefusesBadArgumentsWithUsage) {
    const std::string bin = PR_BIN_DIR "/pell_ridge_server";
    // Covers a port that is no number, ports outside 0 to 65535, an option without its value, an
    // unknown option and a stray argument.
    for (const std::string args : {"--port abc", "--port 70000", "--port -1", "--root", "--verbose", "extra"}) {
        const int status = std::system((bin + " " + args + " >/dev/null 2>&1").c_str());
        ASSERT_TRUE(WIFEXITED(status)) << args;
        // Status 2 stands for a bad command line; a port that is taken gives 1, as the next test
        // checks.
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
    }
}

TEST(ServerCommandLine, FailsWhenThePortIsTaken) {
    ServerProcess first;
    const std::string bin = PR_BIN_DIR "/pell_ridge_server";
    // std::system waits for the command to end, so this relies on the second server giving up on
    // its own. The first one holds the port until the test is over.
    const int status = std::system((bin + " --port " + std::to_string(first.port()) + " >/dev/null 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(ServerCommandLine, DefaultsToTheFixturesCopiedIntoTheBuild) {
    ServerProcessOptions options;
    options.defaultPaths = true;
    ServerProcess server(options);
    httplib::Client client("127.0.0.1", server.port());
    auto res = client.Get("/zarto/pell_ridge/store.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // Compared without expandOrigin, which holds as long as this fixture does not contain the
    // placeholder.
    EXPECT_EQ(res->body, sourceFixture("zarto/pell_ridge/store.php"));
}

// --- the game's forms ---

TEST_F(ServerTest, ReadsTheRequestClientsBodyByteForByte) {
    // Japanese text, a line break inside an earlier value, and a valueless last field, as the
    // request client writes them.
    const std::string body = "\r\n\r\n--" + kBoundary +
                             "\r\nContent-Disposition: form-data; name=\"message\"\r\n\r\n画像がありません\r\n"
                             "--" + kBoundary +
                             "\r\nContent-Disposition: form-data; name=\"stackTrace\"\r\n\r\nx\r\ny\r\n"
                             "--" + kBoundary +
                             "\r\nContent-Disposition: form-data; name=\"prevScene\"\r\n\r\n\r\n"
                             "--" + kBoundary +
                             "\r\nContent-Disposition: form-data; name=\"currentScene\"\r\n\r\nscenes.mario\r\n"
                             "--" + kBoundary +
                             "\r\nContent-Disposition: form-data; name=\"appVersion\"\r\n\r\n1.08\r\n"
                             "--" + kBoundary +
                             "\r\nContent-Disposition: form-data; name=\"platform\"\r\n\r\n"
                             "\r\n--" + kBoundary + "--\r\n";
    auto res = postForm("/zarto/pell_ridge/error_reports.php", body);
    ASSERT_TRUE(res);
    // The form passes although platform is empty: a required field has to be present but may have
    // no value. A report that lacks the field gets 400 in RefusesMissingFieldsAndWrongMethods.
    EXPECT_EQ(res->status, 200) << res->body;
    const json fields = lastRequest()["fields"];
    // The break inside stackTrace must survive, while the CRLF before each delimiter must not show
    // up in any value.
    EXPECT_EQ(fields, (json{{"message", "画像がありません"}, {"stackTrace", "x\r\ny"}, {"prevScene", ""},
                            {"currentScene", "scenes.mario"}, {"appVersion", "1.08"}, {"platform", ""}}));
}

TEST_F(ServerTest, AcceptsAnEmptyFormAndFieldsInAnyOrder) {
    // The 57 bytes of a body without elements.
    const std::string empty = "\r\n\r\n\r\n--" + kBoundary + "--\r\n";
    // Three line breaks make 6 bytes, the dashes around the boundary 4, the boundary 45 and the
    // last line break 2.
    ASSERT_EQ(empty.size(), 57u);
    auto res = postForm("/zarto/ads/pages/footer.html", empty);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(lastRequest()["fields"], json::object());

    // The server has to look fields up by name, since the reversed form is as complete as the
    // original.
    std::vector<std::pair<std::string, std::string>> reversed(kAdsInit.rbegin(), kAdsInit.rend());
    res = postForm("/zarto/pell_ridge/ads/init.php", gameBody(reversed));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
}

TEST_F(ServerTest, RecordsFileParts) {
    // A file element as the body writer lays it out, with raw bytes that hold line breaks and NULs.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\0\r\n--x", 15);
    // The 15 bytes given above need their explicit length, or the string would end at the first
    // NUL. They also hold a CRLF followed by two dashes, the start of a delimiter, and the parser
    // may only stop at the full boundary.
    const std::string body = "\r\n\r\n--" + kBoundary +
                             "\r\nContent-Disposition: form-data; name=\"shot\"; filename=\"a.png\"\r\n"
                             "Content-Type: image/png\r\nContent-Transfer-Encoding: binary\r\n\r\n" +
                             bytes + "\r\n--" + kBoundary +
                             "\r\nContent-Disposition: form-data; name=\"uid\"\r\n\r\n1\r\n--" + kBoundary + "--\r\n";
    auto res = postForm("/zarto/ads/pages/footer.html", body);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    const json entry = lastRequest();
    // A file part is logged by its name and size under files, without its content, and is kept
    // apart from the plain fields.
    EXPECT_EQ(entry["files"], (json{{"shot", {{"filename", "a.png"}, {"bytes", bytes.size()}}}}));
    EXPECT_EQ(entry["fields"], (json{{"uid", "1"}}));
}

TEST_F(ServerTest, EveryEndpointAnswersFromItsFixture) {
    struct Case {
        std::string path;
        std::vector<std::pair<std::string, std::string>> form;  // empty: a GET
        std::string fixture;
        std::string type;
    };
    const std::string jsonType = "application/json; charset=utf-8", htmlType = "text/html; charset=utf-8";
    // The fixture is the path without its query, so the url_request and id parameters do not
    // choose another file. Answers under .php come as JSON or as HTML, so the type expected is
    // given for each case.
    const std::vector<Case> cases = {
        {"/zarto/pell_ridge/error_reports.php", kErrorReport, "zarto/pell_ridge/error_reports.php", jsonType},
        {"/zarto/pell_ridge/ads/init.php", kAdsInit, "zarto/pell_ridge/ads/init.php", jsonType},
        {"/zarto/pell_ridge/push/init.php",
         {{"platform", "linux"}, {"language", "ja"}, {"app_ver", "1.08"}, {"id", "1001"}},
         "zarto/pell_ridge/push/init.php", jsonType},
        {"/zarto/ads/error_reports.php",
         {{"appName", "pell_ridge"}, {"version", "1.08"}, {"os", "linux"}, {"provider", "all"},
          {"eventJson", R"({"type":"not loading","message":"Ads were not loading"})"}},
         "zarto/ads/error_reports.php", jsonType},
        {"/zarto/ads/request.php?url_request=1&slot=footer",
         {{"platform", "linux"}, {"height", "1136"}, {"language", "ja"}}, "zarto/ads/request.php", jsonType},
        {"/zarto/status.html", {}, "zarto/status.html", htmlType},
        {"/zarto/jisha_kaiyu/get.php?id=pell_ridge&platform=linux", {}, "zarto/jisha_kaiyu/get.php", htmlType},
        {"/zarto/pell_ridge/store.php?s=a1z", {}, "zarto/pell_ridge/store.php", htmlType},
        {"/zarto/pell_ridge/review.php", {}, "zarto/pell_ridge/review.php", htmlType},
        {"/zarto/pell_ridge/twitter.php", {}, "zarto/pell_ridge/twitter.php", htmlType},
        {"/zarto/pell_ridge/line.php", {}, "zarto/pell_ridge/line.php", htmlType},
        {"/zarto/pell_ridge/enquete/form.html", {}, "zarto/pell_ridge/enquete/form.html", htmlType},
        {"/zarto/ads/pages/interstitial.html", {}, "zarto/ads/pages/interstitial.html", htmlType},
    };
    for (const Case& c : cases) {
        // Every address is fetched a second time under /zarto/debug, where the same fixture is
        // expected.
        for (const std::string prefix : {"", "/zarto/debug"}) {
            std::string path = c.path;
            if (!prefix.empty()) path.replace(0, 7, prefix + "/");  // "/zarto/x" -> "/zarto/debug/x"
            auto res = c.form.empty() ? client.Get(path) : postForm(path, gameBody(c.form));
            ASSERT_TRUE(res) << path;
            EXPECT_EQ(res->status, 200) << path << " " << res->body;
            EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << path;
            // The fixture is expanded with the address of this test's server, as its port differs
            // from run to run.
            EXPECT_EQ(res->body, expandOrigin(sourceFixture(c.fixture), origin())) << path;
        }
    }
}

TEST_F(ServerTest, RefusesMissingFieldsAndWrongMethods) {
    struct Case {
        std::string method, path, body, contentType;
        int status;
        std::string errorPart;
    };
    // Stops one short of the end and so leaves out platform, the last pair of kErrorReport.
    std::vector<std::pair<std::string, std::string>> noPlatform(kErrorReport.begin(), kErrorReport.end() - 1);
    // All required fields are there, but eventJson is not valid JSON, so the refusal depends on
    // the content of a field.
    std::vector<std::pair<std::string, std::string>> badEvent = {
        {"appName", "pell_ridge"}, {"version", "1.08"}, {"os", "linux"}, {"provider", "all"}, {"eventJson", "{oops"}};
    // Covers missing form fields, a missing query parameter, a form in another encoding, a wrong
    // method and unknown paths. Each case gives only a part of the error, so the rest of its
    // wording may change.
    const std::vector<Case> cases = {
        {"POST", "/zarto/pell_ridge/error_reports.php", gameBody(noPlatform), kFormType, 400, "missing platform"},
        {"POST", "/zarto/pell_ridge/ads/init.php", gameBody({{"platform", "linux"}}), kFormType, 400,
         "missing language, height"},
        {"POST", "/zarto/ads/error_reports.php", gameBody(badEvent), kFormType, 400, "eventJson"},
        {"POST", "/zarto/pell_ridge/push/init.php", "platform=linux&language=ja&app_ver=1",
         "application/x-www-form-urlencoded", 400, "multipart/form-data expected"},
        {"GET", "/zarto/pell_ridge/ads/init.php", "", "", 405, "POST only"},
        {"POST", "/zarto/pell_ridge/store.php", gameBody({}), kFormType, 405, "GET only"},
        {"GET", "/zarto/jisha_kaiyu/get.php?id=pell_ridge", "", "", 400, "missing platform"},
        {"GET", "/zarto/pell_ridge/no_such.php", "", "", 404, "nothing at"},
        {"GET", "/zarto/pell_ridge/", "", "", 404, "nothing at"},
        {"GET", "/", "", "", 404, "nothing at"},
    };
    for (const Case& c : cases) {
        auto res = c.method == "GET" ? client.Get(c.path) : client.Post(c.path, c.body, c.contentType);
        // The result is false only when no answer arrived; a 400 or 404 still counts as one here
        // and in the other tests.
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
        const json entry = lastRequest();
        EXPECT_EQ(entry["status"], c.status) << c.path;
        // The reason is looked up in the server's log and not in the answer. An entry without an
        // error gives an empty string, which fails the search and prints the entry.
        EXPECT_NE(entry.value("error", "").find(c.errorPart), std::string::npos) << c.path << ": " << entry.dump();
    }
}

TEST_F(ServerTest, MalformedBodiesGet400AndTheServerKeepsServing) {
    // An opening delimiter without its line break, so that each case can put something else after
    // it.
    const std::string b = "--" + kBoundary;
    const std::string part = "Content-Disposition: form-data; name=\"a\"\r\n\r\n1";
    struct Case {
        std::string contentType, body, errorPart;
    };
    // Each body breaks one rule of the format, and the error has to name that rule. The boundary
    // of 71 characters is one over the limit of 70 in the multipart standard. A body that stops
    // after its value lacks the closing boundary, while one that ends in a delimiter without the
    // two final dashes has a bad boundary line.
    const std::vector<Case> cases = {
        {"multipart/form-data", gameBody({{"a", "1"}}), "boundary"},
        {"multipart/form-data; boundary=" + std::string(71, 'x'), gameBody({{"a", "1"}}), "boundary"},
        {kFormType, "no boundary anywhere", "no opening boundary"},
        {kFormType, "\r\n\r\n" + b + "\r\n" + part, "without the closing boundary"},
        {kFormType, "\r\n\r\n" + b + "\r\n" + part + "\r\n--" + kBoundary, "boundary line"},
        {kFormType, "\r\n\r\n" + b + "\r\nContent-Type: text/plain\r\n\r\n1\r\n" + b + "--\r\n",
         "without Content-Disposition"},
        {kFormType, "\r\n\r\n" + b + "\r\nContent-Disposition: form-data\r\n\r\n1\r\n" + b + "--\r\n",
         "without a field name"},
        {kFormType, "\r\n\r\n" + b + "\r\nContent-Disposition: attachment; name=\"a\"\r\n\r\n1\r\n" + b + "--\r\n",
         "not form-data"},
        {kFormType, "\r\n\r\n" + b + "\r\nContent-Disposition: form-data; name=\"a\"\r\n1\r\n" + b + "--\r\n",
         "empty line"},
        {kFormType, "\r\n\r\n" + b + "junk\r\n" + part + "\r\n" + b + "--\r\n", "boundary line"},
        {"multipart/mixed; boundary=" + kBoundary, gameBody({{"a", "1"}}), "multipart/form-data"},
    };
    for (const Case& c : cases) {
        // Posts directly and not through postForm, because the content type is part of what some
        // cases change.
        auto res = client.Post("/zarto/pell_ridge/error_reports.php", c.body, c.contentType);
        ASSERT_TRUE(res) << c.body;
        EXPECT_EQ(res->status, 400) << c.body;
        const json entry = lastRequest();
        EXPECT_EQ(entry["status"], 400);
        EXPECT_NE(entry.value("error", "").find(c.errorPart), std::string::npos) << entry.dump();
    }
    // After all the refusals the same process still has to take a well-formed report.
    auto res = postForm("/zarto/pell_ridge/error_reports.php", gameBody(kErrorReport));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

TEST_F(ServerTest, ABodyCutAtAnyByteIsRefusedCleanly) {
    // A full form has cuts of every kind: in the preamble, a delimiter, a header, a value and the
    // closing delimiter.
    const std::string whole = gameBody(kErrorReport);
    // The loop stops before the full length, so the whole body is not sent here.
    for (size_t n = 0; n < whole.size(); ++n) {
        auto res = postForm("/zarto/pell_ridge/error_reports.php", whole.substr(0, n));
        ASSERT_TRUE(res) << n;
        // Only the closing delimiter's own line break may go missing.
        EXPECT_EQ(res->status, n + 2 >= whole.size() ? 200 : 400) << n;
    }
    // One log entry for each cut shows that refused bodies are logged too and that the server did
    // not restart on the way.
    EXPECT_EQ(server.requests().size(), whole.size());
}

// --- the ad configuration ---

TEST_F(ServerTest, AdConfigurationServesEverySlotTheGameShows) {
    auto res = postForm("/zarto/pell_ridge/ads/init.php", gameBody(kAdsInit));
    ASSERT_TRUE(res);
    const json answer = json::parse(res->body);
    ASSERT_TRUE(answer["ads"].is_array());
    // Maps each slot type to its service. When a type occurs more than once, the last entry stays,
    // which is why the rates are summed in the loop and not taken from the map.
    std::map<std::string, std::string> service;
    int rates = 0;
    for (const json& entry : answer["ads"]) {
        service[entry["type"].get<std::string>()] = entry["service"].get<std::string>();
        // Entries of this exact type share the choice by weight, and the weights have to add up to
        // 100. The numbered types rewardedVideo2 and rewardedVideo3 are not part of the sum.
        if (entry["type"] == "rewardedVideo") rates += entry.value("rate", 0);
        // Entries without a page have nothing to fetch, but they have already been counted above.
        if (!entry.contains("url")) continue;
        // Every page the configuration names is one this server answers.
        const std::string url = entry["url"].get<std::string>();
        // rfind with position 0 matches at the start only, so this is a prefix test. It also fails
        // if the placeholder was left unexpanded.
        ASSERT_EQ(url.rfind(origin() + "/", 0), 0u) << url;
        // Cutting off the origin, which has no slash at its end, leaves a path that starts with
        // one.
        auto page = client.Get(url.substr(origin().size()));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200) << url;
    }
    // A slot missing from the answer reads as an empty service and fails the comparison.
    for (const char* slot : {"footer", "native_ads", "game_end", "menu"}) EXPECT_EQ(service[slot], "nend") << slot;
    EXPECT_EQ(service["interstitial"], "quiva");
    EXPECT_EQ(rates, 100);
    // The fallback chain runs through consecutive numbers.
    EXPECT_FALSE(service["rewardedVideo2"].empty());
    EXPECT_FALSE(service["rewardedVideo3"].empty());
    EXPECT_EQ(answer["hidden_wall"], false);
    for (const char* kind : {"result", "end_card", "end_roll"}) EXPECT_TRUE(answer["share"].contains(kind)) << kind;
}

TEST_F(ServerTest, AdPagesLinkBackToThisServer) {
    // Each web-view slot page has a post-back link and an outside link; the house page has a close
    // link that holds "html#" and "close".
    for (const char* slot : {"footer", "native_ads", "game_end", "menu"}) {
        auto page = client.Get(std::string("/zarto/ads/pages/") + slot + ".html");
        ASSERT_TRUE(page);
        // Finding the real address shows that {{origin}} is replaced inside HTML pages too, and
        // not only in the ad configuration.
        EXPECT_NE(page->body.find(origin() + "/zarto/ads/request.php?url_request=1"), std::string::npos) << slot;
    }
    auto house = client.Get("/zarto/ads/pages/interstitial.html");
    ASSERT_TRUE(house);
    EXPECT_NE(house->body.find("interstitial.html#close"), std::string::npos);
}

// --- fixtures ---

TEST_F(ServerTest, ASwappedFixtureChangesTheNextAnswer) {
    auto before = postForm("/zarto/pell_ridge/ads/init.php", gameBody(kAdsInit));
    ASSERT_TRUE(before);
    // The file is replaced while the server runs, so the server has to read fixtures for each
    // request and not keep them from its start.
    server.setFixture("zarto/pell_ridge/ads/init.php", R"({"ads": [], "ads_type": "interstitial"})");
    auto after = postForm("/zarto/pell_ridge/ads/init.php", gameBody(kAdsInit));
    ASSERT_TRUE(after);
    EXPECT_NE(before->body, after->body);
    EXPECT_EQ(json::parse(after->body)["ads_type"], "interstitial");
    // A path the built-in fixtures lack, such as a remote popup description.
    server.setFixture("zarto/pell_ridge/popup/1.php", R"([{"type": "text", "str": "お知らせ"}])");
    // The new path is answered without any entry for it elsewhere, and its form fields are logged
    // although none of them is required.
    auto popup = postForm("/zarto/pell_ridge/popup/1.php", gameBody({{"width", "640"}, {"height", "1136"}, {"platform", "linux"}}));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->status, 200);
    EXPECT_EQ(popup->get_header_value("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(lastRequest()["fields"]["width"], "640");
}

TEST(ServerFixtures, AFolderOfItsOwnReplacesTheBuiltIns) {
    TempDir dir;
    dir.write("zarto/status.html", "up");
    ServerProcessOptions options;
    // The given folder takes the place of the built-in one and is not laid over it: store.php,
    // which exists among the built-ins, gives 404 below.
    options.fixturesDir = dir.path();
    ServerProcess server(options);
    httplib::Client client("127.0.0.1", server.port());
    auto status = client.Get("/zarto/status.html");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->body, "up");
    auto store = client.Get("/zarto/pell_ridge/store.php");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->status, 404);
}

// A meta file lies beside a fixture under the same key with .meta.json added, and changes how the
// fixture is answered. Cases that share a key rely on setMeta replacing the earlier meta file.
TEST_F(ServerTest, MetaFilesForceStatusBodyAndType) {
    struct Case {
        std::string key;
        json meta;
        int status;
        std::string body;  // expected body; "*" for the key's own fixture
        std::string type;  // expected type; "" to skip
    };
    server.setFixture("zarto/test/other.json", R"({"other": true})");
    // A forced status leaves the fixture's body in place, as the star shows. A body key sends
    // another fixture's content instead, and content_type overrides the type. Where there is no
    // body file at all, the answer is empty.
    const std::vector<Case> cases = {
        {"zarto/status.html", {{"status", 503}}, 503, "*", "text/html; charset=utf-8"},
        {"zarto/status.html", {{"status", 500}, {"delay_ms", 50}}, 500, "*", ""},
        {"zarto/pell_ridge/store.php", {{"body", "zarto/test/other.json"}, {"content_type", "text/plain"}}, 200,
         R"({"other": true})", "text/plain"},
        // A meta file alone answers a path that has no body file.
        {"zarto/test/missing.php", {{"status", 502}}, 502, "", ""},
    };
    for (const Case& c : cases) {
        server.setMeta(c.key, c.meta);
        auto res = client.Get("/" + c.key);
        ASSERT_TRUE(res) << c.key;
        EXPECT_EQ(res->status, c.status) << c.key;
        EXPECT_EQ(res->body, c.body == "*" ? sourceFixture(c.key) : c.body) << c.key;
        if (!c.type.empty()) {
            EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.key;
        }
        EXPECT_EQ(lastRequest()["status"], c.status);
    }
    // Written with setFixture because setMeta takes a JSON value and could not produce broken
    // text. The expected answer is 500, so a damaged meta file is not passed over in favour of the
    // plain fixture.
    server.setFixture("zarto/status.html.meta.json", "{not json");
    auto res = client.Get("/zarto/status.html");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
    // The file exists at this moment, so the 404 comes from its name and not from its absence.
    auto meta = client.Get("/zarto/status.html.meta.json");
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->status, 404) << "meta files are never served as bodies";
}

TEST_F(ServerTest, AMetaFileWithTimesFailsThatOftenThenAnswers) {
    // A server that fails twice and then answers, as retry tests need.
    server.setMeta("zarto/pell_ridge/ads/init.php", {{"status", 500}, {"times", 2}});
    // The statuses are gathered first and compared as a list, so a failure shows the whole
    // sequence.
    std::vector<int> statuses;
    // One request more than the forced failures: the first two use up the count, and the third
    // gets the plain fixture.
    for (int i = 0; i < 3; ++i) {
        auto res = postForm("/zarto/pell_ridge/ads/init.php", gameBody(kAdsInit));
        ASSERT_TRUE(res);
        statuses.push_back(res->status);
    }
    EXPECT_EQ(statuses, (std::vector<int>{500, 500, 200}));
    // Writing the meta file anew starts the count again.
    server.setMeta("zarto/pell_ridge/ads/init.php", {{"status", 503}, {"times", 1}});
    // The list is emptied, so the second sequence holds only the answers to the new meta file: one
    // forced failure, then the fixture.
    statuses.clear();
    for (int i = 0; i < 2; ++i) {
        auto res = postForm("/zarto/pell_ridge/ads/init.php", gameBody(kAdsInit));
        ASSERT_TRUE(res);
        statuses.push_back(res->status);
    }
    EXPECT_EQ(statuses, (std::vector<int>{503, 200}));
}

// --- static files ---

class StaticFilesTest : public ServerTest {
protected:
    // Static because it runs while the arguments of the base class are being made, when there is
    // no object to call it on yet.
    static ServerProcessOptions withRoot(const TempDir& root) {
        ServerProcessOptions options;
        options.rootDir = root.path();
        return options;
    }
    // The archive is written before the server starts; the fixture is made first.
    StaticFilesTest() : StaticFilesTest(makeRoot()) {}

    // Built once and shared by all tests, which compare the download and its length with it.
    static const std::string& archive() {
        static const std::string bytes = [] {
            std::string b;
            // The values run from 0 to 250 and repeat every 251 bytes, starting 0, 138, 25, so
            // lost or shifted bytes show up. The product reaches 2375692081 at the last index,
            // which is more than a 32-bit int holds, hence the LL.
            for (int i = 0; i < 300000; ++i) b += static_cast<char>((i * 7919LL) % 251);  // NULs included
            return b;
        }();
        return bytes;
    }

private:
    // Puts one archive below a version folder and one directly under prod/, the two layouts in
    // which stage archives are served. The pointer is shared so that the folder outlives this
    // function and stays with the test.
    static std::shared_ptr<TempDir> makeRoot() {
        auto root = std::make_shared<TempDir>();
        root->write("zarto/pell_ridge/resources/prod/2/images/stages/mario.zip", archive());
        root->write("zarto/pell_ridge/resources/prod/skelo_data/mario.zip", "PK");
        return root;
    }
    // The base class is initialised before root_, so the server gets the folder's path while root
    // still holds it; only then is the pointer moved.
    explicit StaticFilesTest(std::shared_ptr<TempDir> root) : ServerTest(withRoot(*root)), root_(std::move(root)) {}

protected:
    // Open to the tests, because one of them adds links to the folder while the server is running.
    std::shared_ptr<TempDir> root_;
};

TEST_F(StaticFilesTest, ServesStageArchivesByteForByte) {
    auto res = client.Get("/zarto/pell_ridge/resources/prod/2/images/stages/mario.zip");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/zip");
    // Uses == inside EXPECT_TRUE, since EXPECT_EQ would print both archives of 300000 bytes on a
    // mismatch.
    EXPECT_TRUE(res->body == archive()) << "the archive arrived changed";
    auto head = client.Head("/zarto/pell_ridge/resources/prod/skelo_data/mario.zip");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    // The file holds just the two bytes PK. A HEAD answer has to give that length without sending
    // them.
    EXPECT_EQ(head->get_header_value("Content-Length"), "2");
    auto post = client.Post("/zarto/pell_ridge/resources/prod/skelo_data/mario.zip", "", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 405);
    // The picture archive of mario exists only below version 2, so the address without a version
    // must not find it.
    auto missing = client.Get("/zarto/pell_ridge/resources/prod/images/stages/mario.zip");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST_F(StaticFilesTest, NeverLeavesTheRoot) {
    TempDir outside;
    outside.write("secret.txt", "the content of a file outside");
    // One link stands for a whole folder and the next for a single file; both names lie inside the
    // root, but their targets do not.
    fs::create_directory_symlink(outside.path(), root_->path() / "zarto/linked");
    fs::create_symlink(outside.path() / "secret.txt", root_->path() / "zarto/secret.txt");
    const std::string up = fs::relative(outside.path(), root_->path()).string() + "/secret.txt";
    // After the two links come parent steps written plainly and percent-encoded, a doubled slash
    // and a single dot. The last path is refused for its form alone, as /zarto/status.html itself
    // is a fixture.
    const std::vector<std::string> paths = {"/zarto/linked/secret.txt", "/zarto/secret.txt", "/" + up, "/%2e%2e/" + up,
                                            "/zarto/..%2f..%2f" + up, "//etc/passwd", "/zarto/./status.html"};
    for (const std::string& path : paths) {
        auto res = client.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_TRUE(res->status == 400 || res->status == 404) << path << " " << res->status;
        // The status is not enough by itself: the body is searched too, so an error answer may not
        // carry the file's text either.
        EXPECT_EQ(res->body.find("the content of a file outside"), std::string::npos) << path;
    }
}

TEST_F(StaticFilesTest, AStalledDownloadSendsItsHeadersAndPartThenDrops) {
    const std::string path = "zarto/pell_ridge/resources/prod/2/images/stages/mario.zip";
    // The server sends 1000 bytes of the body, holds for no time at all and then closes the
    // connection.
    server.setMeta(path, {{"stall_after_bytes", 1000}, {"stall_ms", 0}});
    size_t received = 0;
    std::string length;
    // The form of Get with callbacks shows the headers and the bytes as they arrive. The result
    // alone would not do, as it holds no response once the download has failed.
    auto res = client.Get(
        "/" + path,
        [&](const httplib::Response& response) {
            length = response.get_header_value("Content-Length");
            return true;
        },
        [&](const char*, size_t n) {
            received += n;
            return true;
        });
    // The connection closes before the announced length is reached, and the client counts that as
    // an error.
    EXPECT_FALSE(res);
    // The header still gives the full 300000 bytes, which is how a client can tell that the
    // download was cut short.
    EXPECT_EQ(length, std::to_string(archive().size()));
    EXPECT_EQ(received, 1000u);
}

// A delay or a stall is said in the headers; a stall past the body's end, which never comes, is not.
TEST_F(StaticFilesTest, TheHeadersSayTheHoldThatFollows) {
    const std::string path = "zarto/pell_ridge/resources/prod/2/images/stages/mario.zip";
    const std::string size = std::to_string(archive().size());
    struct Case {
        // A plain delay is reported as a hold after 0 bytes. In the last case the stall starts at
        // byte 300000, the end of the body, so there is nothing left to hold back and both headers
        // are absent.
        json meta;
        std::string after, ms;  // "" when the header is not there
    } cases[] = {
        {json::object(), "", ""},
        {{{"delay_ms", 50}}, "0", "50"},
        {{{"stall_after_bytes", 1000}, {"stall_ms", 40}}, "1000", "40"},
        {{{"stall_after_bytes", archive().size()}, {"stall_ms", 40}}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meta.dump());
        server.setMeta(path, c.meta);
        // The dash marks a callback that never ran, so that it cannot be taken for an absent
        // header, which reads as an empty string.
        std::string after = "-", ms = "-";
        client.Get("/" + path, [&](const httplib::Response& response) {
            after = response.get_header_value("X-Hold-After-Bytes");
            ms = response.get_header_value("X-Hold-Ms");
            EXPECT_EQ(response.get_header_value("Content-Length"), size);
            // Returning true in both callbacks lets the transfer go on; false would cancel it.
            return true;
        }, [](const char*, size_t) { return true; });
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(ms, c.ms);
    }
}

TEST(ServerStageArchives, EveryDownloadedStageHasBothArchivesAtItsAddress) {
    // The build's catalogue, artgen's server_root and the server agree on the archive addresses:
    // prod/, the version and "/" when there is one, the folder, the stage id and ".zip".
    const json stages = json::parse(readFile(fs::path(PR_BUILD_RESOURCES) / "JSON/stages.json"));
    const json versions = json::parse(readFile(fs::path(PR_BUILD_RESOURCES) / "JSON/image_versions.json"));
    std::map<std::string, std::string> versionOf;
    // A stage listed without a version gets an empty string, as does a stage that is not listed
    // when it is looked up below.
    for (const json& v : versions) versionOf[v["stageId"].get<std::string>()] = v.value("version", "");
    ServerProcessOptions options;
    // Uses the default folders, so the archives are those that the build itself has generated.
    options.defaultPaths = true;
    ServerProcess server(options);
    httplib::Client client("127.0.0.1", server.port());
    int served = 0;
    for (const json& stage : stages) {
        if (!stage.value("dl", false)) continue;
        const std::string id = stage["stageId"];
        const std::string version = versionOf[id];
        for (const char* folder : {"images/stages/", "skelo_data/"}) {
            // With version 3 the path becomes prod/3/images/stages/ and the id with .zip; with an
            // empty version the folder is left out together with its slash, so no double slash
            // arises.
            const std::string path = "/zarto/pell_ridge/resources/prod/" + (version.empty() ? "" : version + "/") +
                                     folder + id + ".zip";
            auto res = client.Get(path);
            ASSERT_TRUE(res) << path;
            EXPECT_EQ(res->status, 200) << path;
            // These four bytes open the first entry of a zip file. An archive without entries
            // starts differently, so this also shows that something was packed.
            EXPECT_EQ(res->body.substr(0, 4), std::string("PK\x03\x04", 4)) << path;
            ++served;
        }
    }
    // Without this the test would pass on a catalogue that has no downloaded stage.
    EXPECT_GT(served, 0);
}

// --- kept-alive connections ---

// The TCP_NODELAY setting of every connection the server process has accepted on its port, read
// from copies of its sockets (glibc's pidfd wrappers lack C linkage in C++, hence the syscalls).
std::vector<int> acceptedNoDelay(pid_t pid, int port) {
    std::vector<int> settings;
    // A handle on the server process, needed to copy its descriptors. If the system refuses it,
    // the result is an empty list, which the caller reports as a failure.
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (process < 0) return settings;
    // The entries of this folder are named after the descriptor numbers, which is why the name can
    // be turned into an int.
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        // The copy refers to the same open socket as the server's descriptor, so options read from
        // it are the server's own. A descriptor that cannot be copied, for instance because it was
        // closed meanwhile, is skipped.
        const int fd = static_cast<int>(syscall(SYS_pidfd_getfd, process, std::stoi(entry.path().filename().string()), 0));
        if (fd < 0) continue;
        sockaddr_in local{};
        socklen_t size = sizeof local;
        int listening = 0, noDelay = 0;
        socklen_t flagSize = sizeof listening;
        // Files, pipes and other sockets fail one of these tests, which leaves IPv4 sockets bound
        // to the server's port.
        const bool tcp = getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) == 0 &&
                         local.sin_family == AF_INET && ntohs(local.sin_port) == port;
        // The listening socket has the same port as the accepted ones but is no connection, so it
        // is left out.
        if (tcp && getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagSize) == 0 && !listening) {
            // getsockopt writes the size it used back into this variable, so it is set again
            // before each use.
            flagSize = sizeof noDelay;
            if (getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &flagSize) == 0) settings.push_back(noDelay);
        }
        // Closes this process's copy only; the server's connection stays open.
        close(fd);
    }
    close(process);
    return settings;
}

// Without it the body of every answer after the first on a kept-alive connection waits for the
// client's delayed acknowledgement.
TEST_F(ServerTest, KeptAliveConnectionsSendWithoutWaitingForAcknowledgements) {
    httplib::Client keptAlive("127.0.0.1", server.port());
    // The connection has to be still open when the server's sockets are read below, so this client
    // stays alive and sends its three requests over one connection.
    keptAlive.set_keep_alive(true);
    for (int i = 0; i < 3; ++i) {
        httplib::Result answer = keptAlive.Get("/zarto/status.html");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
    }
    const std::vector<int> settings = acceptedNoDelay(server.pid(), server.port());
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(settings.empty()) << "the kept-alive connection is not among the server's sockets";
    for (int noDelay : settings) EXPECT_NE(noDelay, 0);
}

// --- the log ---

TEST_F(ServerTest, LogsEveryRequestInOrder) {
    ASSERT_TRUE(client.Get("/zarto/status.html?probe=1"));
    ASSERT_TRUE(postForm("/zarto/debug/pell_ridge/error_reports.php", gameBody(kErrorReport)));
    // The body has no boundary in it, so this request reaches the form parser and is refused there
    // with 400.
    ASSERT_TRUE(client.Post("/zarto/pell_ridge/error_reports.php", "junk", kFormType));
    ASSERT_TRUE(client.Get("/nowhere"));
    // A request line the HTTP library itself refuses.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(server.port());
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A raw socket is used because the HTTP client would not send a malformed request line.
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const std::string garbage = "NONSENSE\r\n\r\n";
    ASSERT_EQ(write(fd, garbage.data(), garbage.size()), static_cast<ssize_t>(garbage.size()));
    char reply[64] = {};
    // One byte less than the buffer, so the zeros it was filled with still end the text for the
    // comparison below.
    ASSERT_GT(read(fd, reply, sizeof reply - 1), 0);
    close(fd);
    EXPECT_EQ(std::string(reply).rfind("HTTP/1.1 400", 0), 0u) << reply;

    // The library logs a request it refused itself after its answer has gone out.
    std::vector<json> log = server.requests();
    // Asks again every 50 ms, at most 200 times, and so waits about ten seconds for the fifth
    // entry before the assertion gives up.
    for (int i = 0; i < 200 && log.size() < 5; ++i) {
        usleep(50 * 1000);
        log = server.requests();
    }
    // Has to be an assertion that stops the test, because the lines below index up to entry 4.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0]["method"], "GET");
    EXPECT_EQ(log[0]["path"], "/zarto/status.html");
    EXPECT_EQ(log[0]["query"], (json{{"probe", "1"}}));
    EXPECT_EQ(log[0]["status"], 200);
    // The path is logged as it was requested, with its debug part, although the answer comes from
    // the fixture without it.
    EXPECT_EQ(log[1]["path"], "/zarto/debug/pell_ridge/error_reports.php");
    EXPECT_EQ(log[1]["fields"]["currentScene"], "scenes.stage_list");
    // The CRLF and the tab of the stack trace have to come back from the log unchanged.
    EXPECT_EQ(log[1]["fields"]["stackTrace"], "stack traceback:\r\n\tscenes/stage_list.lua:12");
    EXPECT_EQ(log[2]["status"], 400);
    EXPECT_EQ(log[3]["status"], 404);
    EXPECT_EQ(log[4]["status"], 400);
    for (const json& entry : log) EXPECT_TRUE(entry.contains("time")) << entry.dump();
}

}  // namespace
