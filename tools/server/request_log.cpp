/*
 * Writes each log entry as one line of JSON, stamped with the UTC time. The file is opened once in
 * the constructor, and an unopened stream is what marks logging as off.
 */
#include "tools/server/request_log.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace server {

namespace {

std::string utcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return text;
}

}  // namespace

RequestLog::RequestLog(const std::filesystem::path& path) {
    if (path.empty()) return;
    out_.open(path, std::ios::app | std::ios::binary);
    if (!out_) throw std::runtime_error("cannot open the log file " + path.string());
}

void RequestLog::write(nlohmann::ordered_json entry) {
    if (!out_.is_open()) return;
    nlohmann::ordered_json line = {{"time", utcNow()}};
    // The time goes in first, so it leads the line and the entry's keys follow in their own order.
    line.update(entry);
    // Form values from outside may hold bytes that are not UTF-8; keep the line writable.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Only the write is locked, so lines stay whole across threads, though their times may be
    // slightly out of order.
    std::lock_guard lock(mutex_);
    out_ << text << '\n';
    out_.flush();
}

}  // namespace server
