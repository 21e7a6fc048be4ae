#include "tools/server/answer.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tools/server/fixtures.h"

namespace server {

namespace {

constexpr size_t kChunk = 64 * 1024;
constexpr int kStallStepMs = 50;

// Bytes of a body, from memory or from a file, read a chunk at a time.
class BodySource {
public:
    explicit BodySource(const Answer& answer) {
        if (answer.file) {
            file_ = std::make_unique<std::ifstream>(*answer.file, std::ios::binary);
            std::error_code ec;
            size_ = std::filesystem::file_size(*answer.file, ec);
            if (ec || !*file_) size_ = 0;
        } else {
            text_ = answer.body;
            size_ = text_.size();
        }
    }

    std::uint64_t size() const { return size_; }

    // Reads up to n bytes at offset into buffer; the number read.
    size_t read(std::uint64_t offset, char* buffer, size_t n) {
        if (!file_) {
            const size_t count = offset < text_.size() ? std::min(n, text_.size() - offset) : 0;
            std::copy_n(text_.data() + offset, count, buffer);
            return count;
        }
        file_->clear();
        file_->seekg(static_cast<std::streamoff>(offset));
        file_->read(buffer, static_cast<std::streamsize>(n));
        return static_cast<size_t>(file_->gcount());
    }

private:
    std::unique_ptr<std::ifstream> file_;
    std::string text_;
    std::uint64_t size_ = 0;
};

}  // namespace

Answer refusal(int status, std::string message) {
    Answer answer;
    answer.status = status;
    answer.contentType = "application/json; charset=utf-8";
    answer.body = nlohmann::json{{"error", message}}.dump();
    answer.error = std::move(message);
    return answer;
}

void applyMeta(Answer& answer, const FixtureMeta& meta) {
    if (meta.status) answer.status = *meta.status;
    if (meta.contentType) answer.contentType = *meta.contentType;
    answer.delayMs = meta.delayMs;
    answer.stallAfterBytes = meta.stallAfterBytes;
    answer.stallMs = meta.stallMs;
}

// Waits up to ms in steps, so a client that gives up frees the worker early.
static void holdFor(int ms, const httplib::DataSink& sink) {
    for (int waited = 0; waited < ms && sink.is_writable(); waited += kStallStepMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(kStallStepMs, ms - waited)));
}

// A delay or a stall is said in the headers, which go out at once: a client on a virtual clock
// lets its time run through the hold instead of waiting for it in real time. A stall past the
// body's end never happens, so it is not said.
static void announceHold(const Answer& answer, std::uint64_t bodySize, httplib::Response& response) {
    std::uint64_t after = 0;
    int ms = answer.delayMs;
    if (ms == 0 && answer.stallAfterBytes && *answer.stallAfterBytes < bodySize) {
        after = *answer.stallAfterBytes;
        ms = answer.stallMs;
    }
    if (ms <= 0) return;
    response.set_header(kHoldAfterBytesHeader, std::to_string(after));
    response.set_header(kHoldMsHeader, std::to_string(ms));
}

void send(const Answer& answer, httplib::Response& response) {
    response.status = answer.status;
    if (!answer.file && !answer.stallAfterBytes && answer.delayMs == 0) {
        response.set_content(answer.body, answer.contentType.c_str());
        return;
    }
    auto source = std::make_shared<BodySource>(answer);
    announceHold(answer, source->size(), response);
    const std::uint64_t limit = answer.stallAfterBytes.value_or(source->size());
    const int delayMs = answer.delayMs, stallMs = answer.stallMs;
    if (source->size() == 0 && delayMs > 0) {
        response.set_chunked_content_provider(answer.contentType.c_str(), [delayMs](size_t, httplib::DataSink& sink) {
            holdFor(delayMs, sink);
            sink.done();
            return true;
        });
        return;
    }
    // The full length is announced, so a stalled body leaves the client waiting for the rest.
    response.set_content_provider(
        source->size(), answer.contentType.c_str(),
        [source, limit, delayMs, stallMs](size_t offset, size_t length, httplib::DataSink& sink) {
            if (offset == 0) holdFor(delayMs, sink);
            if (offset >= limit) {
                holdFor(stallMs, sink);
                return false;  // drops the connection
            }
            std::string buffer(std::min<std::uint64_t>({kChunk, length, limit - offset}), '\0');
            const size_t got = source->read(offset, buffer.data(), buffer.size());
            if (got == 0) return false;
            return sink.write(buffer.data(), got);
        });
}

}  // namespace server
