// The request client (the global `fnetwork`): every POST the game sends to its server, as a
// multipart/form-data body of the given fields, with retries. Each call keeps its own retry
// state: an attempt without an answer (status below 0) is sent again after 50 ms, up to 100
// such failures; an answer with another status than 200, or an attempt that is not answered
// within 30 s (it is cancelled), is sent again after 6 s, up to 10 such failures. The call
// that gives up shows the alert "インターネットに接続できません" / "【OK】" and tells the
// caller through onFailure. On status 200 the listener runs, then the server commands
// `remote_popup` and `ads_type` found in a JSON object answer are handed on.
// The twin client (`networkRequest2`, of the remote popup) is a second Network of the kind Twin:
// the same retries, but a body prepared once and sent unchanged, the untranslated alert
// "Error Occurred!" / "CLOSE", and the commands `forced_logout`, `remote_popup` and `reason`.
#pragma once
#include "engine/anim/timers.h"
#include "engine/io/json.h"
#include "engine/net/http.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class App;

class Network {
public:
    using Listener = std::function<void(const eng::NetworkEvent&)>;
    using Command = std::function<void(const eng::Json&)>;

    // Where attempts go; the app's Http unless a test puts its own in.
    class Sender {
    public:
        virtual ~Sender() = default;
        virtual eng::HttpHandle send(const std::string& url, const std::string& method, eng::RequestOptions options,
                                     eng::Http::Listener listener) = 0;
        virtual void cancel(eng::HttpHandle handle) = 0;
    };

    static constexpr int kNoConnectionLimit = 100;
    static constexpr double kNoConnectionDelay = 50;  // ms
    static constexpr std::array<double, 10> timeTable{6000, 6000, 6000, 6000, 6000,
                                                      6000, 6000, 6000, 6000, 6000};
    static constexpr double kAttemptTimeout = 30000;  // ms

    enum class Kind { Request, Twin };

    // A body written once, sent unchanged at every attempt.
    struct Prepared {
        std::string body;
        eng::HttpHeaders headers;
    };

    explicit Network(App& app, Kind kind = Kind::Request);
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // params: a JSON object of texts and numbers (null members are not sent; anything else is
    // a ScriptError). A missing listener is the ScriptError "Error: Not found Listener ".
    // onFailure hears the last failed attempt's event when the call gives up.
    void request(const std::string& url, const std::string& method, Listener listener, const eng::Json& params,
                 Listener onFailure = {});
    // The same with a prepared body (the twin client's way).
    void requestPrepared(const std::string& url, const std::string& method, Listener listener, Prepared params,
                         Listener onFailure = {});

    // Whoever handles the server's commands sets these: `remote_popup` goes to the remote popup's
    // listener, which the app sets, `ads_type` to the ad layer's; until then a command is logged.
    // The client itself knows nothing of popups or adverts. Tests may put their own in.
    Command showRemotePopup;
    Command showRemoteAds;

    void setSender(std::unique_ptr<Sender> sender) { sender_ = std::move(sender); }
    std::size_t activeCalls() const { return calls_.size(); }

private:
    struct Call;
    Sender& sender();
    void send(const std::shared_ptr<Call>& call);
    void answered(const std::shared_ptr<Call>& call, eng::HttpHandle attempt, const eng::NetworkEvent& e);
    void timedOut(const std::shared_ptr<Call>& call, eng::HttpHandle attempt);
    void failed(const std::shared_ptr<Call>& call, const eng::NetworkEvent& e);
    void giveUp(const std::shared_ptr<Call>& call, const eng::NetworkEvent& e);
    void succeeded(const std::shared_ptr<Call>& call, const eng::NetworkEvent& e);
    void requestCommands(const eng::Json& answer);
    void twinCommands(const eng::Json& answer);
    void remotePopupCommand(const eng::Json& answer);
    std::shared_ptr<Call> newCall(const std::string& url, const std::string& method, Listener listener,
                                  Listener onFailure);
    void start(const std::shared_ptr<Call>& call);
    void end(const std::shared_ptr<Call>& call);

    App& app_;
    Kind kind_;
    std::unique_ptr<Sender> sender_;
    std::vector<std::shared_ptr<Call>> calls_;
};

} // namespace game
