/*
 * Finds fixture files and parses their meta files, going back to the disk on each call and caching
 * nothing. Body and meta lookups resolve a key through fileUnder against the same folder. An empty
 * result from the meta lookup has two meanings, no file or a bad one, so callers must look at the
 * error string to tell them apart.
 */
#include "tools/server/fixtures.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/server/url_space.h"

namespace server {

namespace {

constexpr std::string_view kMetaSuffix = ".meta.json";

}  // namespace

// The length test comes first because the subtraction would wrap around for a key shorter than the
// suffix.
bool isMetaKey(std::string_view key) {
    return key.size() >= kMetaSuffix.size() && key.substr(key.size() - kMetaSuffix.size()) == kMetaSuffix;
}

Fixtures::Fixtures(std::filesystem::path dir, std::string origin) : dir_(std::move(dir)), origin_(std::move(origin)) {}

std::optional<std::filesystem::path> Fixtures::bodyFile(std::string_view key) const {
    // This also covers a meta file whose "body" names another meta file, since that key is looked
    // up here too.
    if (isMetaKey(key)) return std::nullopt;
    return fileUnder(dir_, key);
}

std::optional<FixtureMeta> Fixtures::meta(std::string_view key, std::string& error) const {
    std::optional<std::filesystem::path> file = fileUnder(dir_, std::string(key) + std::string(kMetaSuffix));
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, broken JSON comes back as a discarded value. A field of the wrong type
    // still throws below, hence the try block.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "fixture meta is not a JSON object: " + std::string(key) + std::string(kMetaSuffix);
        return std::nullopt;
    }
    FixtureMeta meta;
    try {
        if (doc.contains("status")) meta.status = doc["status"].get<int>();
        meta.delayMs = doc.value("delay_ms", 0);
        if (doc.contains("content_type")) meta.contentType = doc["content_type"].get<std::string>();
        if (doc.contains("body")) meta.body = doc["body"].get<std::string>();
        if (doc.contains("stall_after_bytes")) meta.stallAfterBytes = doc["stall_after_bytes"].get<std::uint64_t>();
        meta.stallMs = doc.value("stall_ms", meta.stallMs);
        if (doc.contains("times")) meta.times = doc["times"].get<int>();
    } catch (const nlohmann::json::exception& e) {
        error = "bad fixture meta " + std::string(key) + std::string(kMetaSuffix) + ": " + e.what();
        return std::nullopt;
    }
    // A "times" of 0 passes and means the meta file applies to no request.
    if ((meta.status && (*meta.status < 100 || *meta.status > 599)) || meta.delayMs < 0 || meta.stallMs < 0 ||
        (meta.times && *meta.times < 0)) {
        error = "fixture meta out of range: " + std::string(key) + std::string(kMetaSuffix);
        return std::nullopt;
    }
    // The write time alone may not change between two quick rewrites; the text joins it.
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(*file, ec).time_since_epoch().count();
    // GameServer::useMeta restarts its count for a key when this string differs from the one it
    // stored.
    meta.version = std::to_string(written) + ":" + text.str();
    return meta;
}

std::string Fixtures::expand(std::string text) const {
    constexpr std::string_view token = "{{origin}}";
    for (size_t pos = text.find(token); pos != std::string::npos; pos = text.find(token, pos + origin_.size())) {
        text.replace(pos, token.size(), origin_);
    }
    return text;
}

}  // namespace server
