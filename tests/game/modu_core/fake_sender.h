// A request sender under the test's control: records every attempt and answers only when the
// test says, so retry timings can be read off the virtual clock exactly.
#pragma once
#include "game/modu/network.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace modu_test {

struct Attempt {
    std::string url, method, body;
    eng::HttpHeaders headers;
    eng::Http::Listener listener;
    eng::HttpHandle handle;
    double at = 0;  // virtual ms
    bool cancelled = false;
    bool answered = false;
};

struct SentLog {
    std::vector<Attempt> attempts;
    std::function<double()> now;

    // Answers attempt i (-1: no connection).
    void answer(std::size_t i, int status, std::string response = "") {
        Attempt& a = attempts.at(i);
        if (a.cancelled || a.answered) return;
        a.answered = true;
        eng::NetworkEvent e;
        e.handle = a.handle;
        e.url = a.url;
        e.status = status;
        e.isError = status < 0;
        e.response = std::move(response);
        a.listener(e);
    }
    std::size_t count(const std::string& url) const {
        std::size_t n = 0;
        for (auto& a : attempts) n += a.url == url;
        return n;
    }
};

class FakeSender final : public game::Network::Sender {
public:
    explicit FakeSender(std::shared_ptr<SentLog> log) : log_(std::move(log)) {}
    eng::HttpHandle send(const std::string& url, const std::string& method, eng::RequestOptions options,
                         eng::Http::Listener listener) override {
        Attempt a{url, method, options.body, options.headers, std::move(listener), {++lastId_}, log_->now(), false, false};
        log_->attempts.push_back(std::move(a));
        return log_->attempts.back().handle;
    }
    void cancel(eng::HttpHandle h) override {
        for (auto& a : log_->attempts)
            if (a.handle == h) a.cancelled = true;
    }

private:
    std::shared_ptr<SentLog> log_;
    std::uint64_t lastId_ = 0;
};

} // namespace modu_test
