/*
 * Sends each request as a Call that lives in calls_ until it succeeds or gives up. send starts an
 * attempt and its timeout; answered or timedOut closes that attempt and leads to succeeded or
 * failed, and failed either plans a resend or ends in giveUp. Callbacks hold the Call weakly, so
 * one removed from calls_ is simply ignored when they fire. Both kinds of client share this path
 * and differ in the failure alert and in the server commands they read.
 */
#include "game/modu/network.h"

#include "engine/core/error_route.h"
#include "game/app.h"
#include "game/modu/debug_print.h"
#include "game/modu/multipart_form_data.h"
#include "game/modu/timer_additions.h"

#include <algorithm>
#include <optional>

namespace game {

namespace {

class HttpSender final : public Network::Sender {
public:
    explicit HttpSender(eng::Http& http) : http_(http) {}
    eng::HttpHandle send(const std::string& url, const std::string& method, eng::RequestOptions options,
                         eng::Http::Listener listener) override {
        return http_.request(url, method, std::move(options), std::move(listener));
    }
    void cancel(eng::HttpHandle handle) override { http_.cancel(handle); }

private:
    eng::Http& http_;
};

// Booleans, arrays and objects throw here. Null throws as well, so callers filter it out first.
MultipartFormData::Value fieldValue(const std::string& name, const eng::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return v.get<double>();
    throw eng::ScriptError("Error: the field " + name + " is neither a text nor a number");
}

} // namespace

// State of one request across all its attempts. The two counters are separate and are never reset,
// so failures of one kind add up even when the other kind comes in between.
struct Network::Call {
    std::string url, method;
    Listener listener, onFailure;
    eng::Json params;
    std::optional<Prepared> prepared;  // the twin's body, sent as it is
    int count1 = 0;  // attempts without an answer
    int count2 = 0;  // answers other than 200, and attempts that timed out
    // Empty while no attempt is waiting, which is how a late answer or timeout is recognised.
    eng::HttpHandle attempt;
    eng::TimerHandle timeout, resend;
};

Network::Network(App& app, Kind kind) : app_(app), kind_(kind) {}

// Requests and timers still pending would call back into this object, so each is cancelled.
// sender_ is null when nothing was ever sent.
Network::~Network() {
    auto calls = std::move(calls_);
    for (auto& c : calls) {
        if (c->attempt && sender_) sender_->cancel(c->attempt);
        app_.engine().timers().cancel(c->timeout);
        app_.engine().timers().cancel(c->resend);
    }
}

// Made on first use, so a sender set before the first request is the one used.
Network::Sender& Network::sender() {
    if (!sender_) sender_ = std::make_unique<HttpSender>(app_.http());
    return *sender_;
}

void Network::request(const std::string& url, const std::string& method, Listener listener, const eng::Json& params,
                      Listener onFailure) {
    auto call = newCall(url, method, std::move(listener), std::move(onFailure));
    // Parameters that are not an object count as none, and the request goes out with a body
    // without fields.
    call->params = params.is_object() ? params : eng::Json::object();
    // Checked before the call is listed, so the caller gets the error at once and no half-started
    // call remains in calls_.
    for (const auto& [k, v] : call->params.items())
        if (!v.is_null()) fieldValue(k, v);  // a field that cannot be written fails the call here
    start(call);
}

void Network::requestPrepared(const std::string& url, const std::string& method, Listener listener, Prepared params,
                              Listener onFailure) {
    auto call = newCall(url, method, std::move(listener), std::move(onFailure));
    call->prepared = std::move(params);
    start(call);
}

std::shared_ptr<Network::Call> Network::newCall(const std::string& url, const std::string& method, Listener listener,
                                                Listener onFailure) {
    if (!listener) throw eng::ScriptError("Error: Not found Listener ");
    auto call = std::make_shared<Call>();
    call->url = url;
    call->method = method;
    call->listener = std::move(listener);
    call->onFailure = std::move(onFailure);
    return call;
}

// The call has to be listed before sending: the callbacks hold it only weakly, so without this
// entry it would vanish when the request function returns.
void Network::start(const std::shared_ptr<Call>& call) {
    calls_.push_back(call);
    send(call);
}

void Network::send(const std::shared_ptr<Call>& call) {
    eng::RequestOptions options;
    if (call->prepared) {
        options.body = call->prepared->body;
        options.headers = call->prepared->headers;
    } else {
        // Built anew for each attempt, so every resend carries a fresh boundary; a prepared body
        // keeps its own. getBody comes before getHeaders, which throws otherwise.
        MultipartFormData form;
        for (const auto& [k, v] : call->params.items())
            if (!v.is_null()) form.addField(k, fieldValue(k, v));
        options.body = form.getBody();
        options.headers = form.getHeaders();
    }
    std::weak_ptr<Call> weak = call;
    // The handle is known only after send returns; answers come later, at the frame's poll.
    auto handle = std::make_shared<eng::HttpHandle>();
    *handle = sender().send(call->url, call->method, std::move(options), [this, weak, handle](const eng::NetworkEvent& e) {
        if (auto c = weak.lock()) answered(c, *handle, e);
    });
    call->attempt = *handle;
    const eng::HttpHandle attempt = *handle;
    // The timer carries its own copy of the handle, so it can only end the attempt it was started
    // for.
    call->timeout = timer::performWithDelay(kAttemptTimeout, [this, weak, attempt](const eng::TimerEvent&) {
        if (auto c = weak.lock()) timedOut(c, attempt);
    });
}

void Network::answered(const std::shared_ptr<Call>& call, eng::HttpHandle attempt, const eng::NetworkEvent& e) {
    if (attempt != call->attempt) return;  // an attempt this call no longer waits for
    app_.engine().timers().cancel(call->timeout);
    call->attempt = {};
    if (e.status == 200)
        succeeded(call, e);
    else
        failed(call, e);
}

// Treats silence as a failure by handing failed an event made here. Clearing the handle makes a
// late answer to the cancelled attempt fall through in answered.
void Network::timedOut(const std::shared_ptr<Call>& call, eng::HttpHandle attempt) {
    if (attempt != call->attempt) return;
    sender().cancel(attempt);
    call->attempt = {};
    eng::NetworkEvent e;
    e.handle = attempt;
    e.url = call->url;
    e.isError = true;
    e.timedOut = true;
    e.errorMessage = "no answer within 30 s";
    failed(call, e);
}

void Network::failed(const std::shared_ptr<Call>& call, const eng::NetworkEvent& e) {
    double delay;
    // The timedOut flag is tested along with the status, so a timeout counts with the slow
    // failures whatever status its event holds.
    if (e.status < 0 && !e.timedOut) {
        // Counted before the comparison, so the 100th failure gives up and at most 99 quick
        // resends happen.
        if (++call->count1 >= kNoConnectionLimit) return giveUp(call, e);
        delay = kNoConnectionDelay;
    } else {
        if (++call->count2 >= static_cast<int>(timeTable.size())) return giveUp(call, e);
        // The tenth failure has already given up above, so the index runs from 0 to 8 and stays
        // inside the table.
        delay = timeTable[call->count2 - 1];
    }
    std::weak_ptr<Call> weak = call;
    call->resend = timer::performWithDelay(delay, [this, weak](const eng::TimerEvent&) {
        if (auto c = weak.lock()) send(c);
    });
}

// Ends the call before onFailure runs, so the caller may start a new request from there and
// activeCalls() no longer counts this one. The callback that led here still holds the Call, so it
// stays usable after leaving the list.
void Network::giveUp(const std::shared_ptr<Call>& call, const eng::NetworkEvent& e) {
    end(call);
    auto& alerts = app_.platform().native().alerts();
    if (kind_ == Kind::Twin) {
        alerts.show("", "Error Occurred!", {"CLOSE"});
    } else {
        auto& t = app_.translation;
        alerts.show("", t.get("インターネットに接続できません"), {t.get("【OK】")});
    }
    if (call->onFailure) call->onFailure(e);
}

// The listener hears every answer with status 200, whether or not it is JSON; commands are looked
// for only afterwards. This object has to outlive the listener, since kind_ is read after it.
void Network::succeeded(const std::shared_ptr<Call>& call, const eng::NetworkEvent& e) {
    end(call);
    call->listener(e);
    eng::Json answer;
    try {
        answer = eng::Json::parse(e.response);
    } catch (const std::exception&) {
        // An answer that is not JSON simply carries no commands, so it is no failure and causes no
        // resend.
        return;
    }
    if (!answer.is_object()) return;
    if (kind_ == Kind::Twin)
        twinCommands(answer);
    else
        requestCommands(answer);
}

void Network::requestCommands(const eng::Json& answer) {
    remotePopupCommand(answer);
    if (answer.contains("ads_type")) {
        if (showRemoteAds)
            showRemoteAds(answer["ads_type"]);
        else
            print({"ads_type", answer["ads_type"].dump()});
    }
}

// The account component these answers speak to belongs to another app; its commands are logged.
void Network::twinCommands(const eng::Json& answer) {
    // Only the JSON boolean true matches; the text "true" or the number 1 does not. A match
    // returns early, so a popup in the same answer is skipped.
    if (answer.value("forced_logout", eng::Json()) == true) {
        print({"forced_logout: the account would log out"});
        return;
    }
    remotePopupCommand(answer);
    if (answer.value("reason", eng::Json()) == "invalid token") print({"reason: invalid token"});
}

void Network::remotePopupCommand(const eng::Json& answer) {
    if (!answer.contains("remote_popup")) return;
    if (showRemotePopup)
        showRemotePopup(answer["remote_popup"]);
    else
        print({"remote_popup", answer["remote_popup"].dump()});
}

// Dropping the list's reference lets the weak pointers in remaining callbacks expire once the
// current one returns.
void Network::end(const std::shared_ptr<Call>& call) {
    app_.engine().timers().cancel(call->timeout);
    std::erase(calls_, call);
}

} // namespace game
