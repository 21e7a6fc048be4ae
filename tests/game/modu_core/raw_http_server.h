// A one-request-at-a-time HTTP server on a raw loopback socket that keeps each request's bytes
// exactly as they came, for checking a body byte for byte (a parsing server would refuse or
// reshape some of them). Answers every request with 200 "ok".
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace modu_test {

// The constructor binds and listens before it starts the thread, so a client may connect as soon
// as the object exists. serve() then runs on that thread until the destructor stops it, and shares
// requests_ with the test's thread under mutex_.
class RawHttpServer {
public:
    RawHttpServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        // The port in addr is still zero here, which asks the system for any free port;
        // getsockname writes the chosen one back into addr for url() to use.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("cannot listen on loopback");
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~RawHttpServer() {
        // Set before the socket is shut down, so that the loop ends after a request in progress
        // instead of accepting again. The join then waits for serve(), which uses the members.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Each request as (head, body).
    std::vector<std::pair<std::string, std::string>> requests() {
        // Returns a copy made under the lock, so the caller can read it while serve() goes on
        // appending.
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    void serve() {
        while (!stop_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string data;
            char buf[4096];
            std::size_t headEnd = std::string::npos, need = 0;
            while (true) {
                const auto n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                data.append(buf, static_cast<std::size_t>(n));
                if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                    // The header is matched in exactly this spelling, and 16 is the length of
                    // "Content-Length: ". A match inside the body or none at all (npos) is not
                    // below headEnd and gives a body length of 0. With headEnd 120 and a length of
                    // 5, reading stops once 129 bytes are in.
                    const auto at = data.find("Content-Length: ");
                    need = at < headEnd ? std::stoul(data.substr(at + 16)) : 0;
                }
                if (headEnd != std::string::npos && data.size() >= headEnd + 4 + need) break;
            }
            // A connection that ends before the blank line is not recorded, though it is still
            // answered. One that ends inside its body is recorded with the bytes that came.
            if (headEnd != std::string::npos) {
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.emplace_back(data.substr(0, headEnd), data.substr(headEnd + 4));
            }
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            ::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> requests_;
};

} // namespace modu_test
