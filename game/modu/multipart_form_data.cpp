/*
 * Collects fields and files as elements and writes them out as one multipart body. Each object
 * gets its own boundary, which separates the parts and is repeated in the Content-Type header.
 * getBody has to run before getHeaders, because it fills in the type and the length that
 * getHeaders insists on. Header and field text passes through crlf, while file bytes go in
 * untouched.
 */
#include "game/modu/multipart_form_data.h"

#include "engine/core/error_route.h"
#include "engine/io/sha1.h"
#include "game/app.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

namespace game {

namespace {

const char* const kCRLF = "\r\n";

std::string valueText(const MultipartFormData::Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* d = std::get_if<double>(&v)) return MultipartFormData::numberText(*d);
    return "";
}

// Drops only CR LF pairs; a lone CR or LF stays and is widened later by crlf. So "a\r\nb\n"
// becomes "ab\n" here and "ab\r\n" in the body.
std::string withoutCrLfPairs(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            ++i;
            continue;
        }
        out.push_back(s[i]);
    }
    return out;
}

std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw eng::ScriptError("assertion failed!");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// The object's address and several clocks go into the hash so that forms made close together still
// get different boundaries. Without an app, the system time replaces the engine's clock.
MultipartFormData::MultipartFormData() {
    std::ostringstream seed;
    seed << "MultipartFormData" << static_cast<const void*>(this);
    seed << (hasApp() ? app().engine().now() / 1000000 : std::time(nullptr));
    seed << std::clock() << std::chrono::steady_clock::now().time_since_epoch().count();
    boundary_ = "MPFD-" + eng::sha1Hex(seed.str());
    headers_.emplace_back("MIME-Version", "1.0");
}

// Whole numbers come out without a decimal point: 3.0 gives "3". From 1e14 upwards the exponent
// form appears, as in "1e+14".
std::string MultipartFormData::numberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

std::string MultipartFormData::crlf(std::string_view t) {
    std::string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c != '\r' && c != '\n') {
            out.push_back(c);
            continue;
        }
        // Two different end characters in a row count as one line end, two equal ones as two. So
        // "\n\r" gives one CR LF, while "\n\n" gives two and keeps the blank line.
        if (i + 1 < t.size() && (t[i + 1] == '\r' || t[i + 1] == '\n') && t[i + 1] != c) ++i;
        out += kCRLF;
    }
    return out;
}

void MultipartFormData::addField(std::string name, Value value) { add("field", std::move(name), std::move(value)); }

void MultipartFormData::add(std::string intent, std::string name, Value value) {
    Element e;
    e.intent = std::move(intent);
    e.name = std::move(name);
    e.value = std::move(value);
    elements_.push_back(std::move(e));
}

void MultipartFormData::addFile(std::string name, std::filesystem::path path, std::string mimeType,
                                std::string remoteFileName) {
    Element e;
    e.intent = "file";
    e.name = std::move(name);
    e.path = std::move(path);
    e.mimetype = std::move(mimeType);
    e.filename = std::move(remoteFileName);
    e.encoding = "binary";
    elements_.push_back(std::move(e));
}

// Replaces the value of a header with exactly this name, upper and lower case counting, and
// otherwise appends it. This lets getBody run again without doubling its headers.
void MultipartFormData::addHeader(const std::string& name, const std::string& value) {
    for (auto& [k, v] : headers_)
        if (k == name) {
            v = value;
            return;
        }
    headers_.emplace_back(name, value);
}

std::string MultipartFormData::getBody() {
    const std::string delimiter = "--" + boundary_ + kCRLF;
    std::string body = crlf("\r\n\r\n");
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        Element& e = elements_[i];
        const bool last = i + 1 == elements_.size();
        if (e.intent == "field") {
            if (last) {
                // Changes the stored element itself, so the pairs stay removed in elements() and
                // in later bodies, even if another element is added after it.
                if (auto* s = std::get_if<std::string>(&e.value)) *s = withoutCrLfPairs(*s);
            }
            std::string part = delimiter + "Content-Disposition: form-data; name=\"" + e.name + "\"" + kCRLF + kCRLF +
                               valueText(e.value);
            if (!last) part += kCRLF;
            body += crlf(part);
        } else if (e.intent == "file") {
            body += crlf(delimiter + "Content-Disposition: form-data; name=\"" + e.name + "\"; filename=\"" +
                         e.filename + "\"" + kCRLF + "Content-Type: " + e.mimetype + kCRLF +
                         "Content-Transfer-Encoding: " + e.encoding + kCRLF + kCRLF);
            // Added outside crlf, since rewriting bytes that look like line ends would corrupt a
            // binary file.
            body += readBytes(e.path);
            // The last part gets no line end of its own because the closing boundary below begins
            // with one.
            if (!last) body += kCRLF;
        }
    }
    body += crlf(std::string(kCRLF) + "--" + boundary_ + "--" + kCRLF);
    // Set only once the body is complete, since the length counts the preamble and the closing
    // boundary too. Adding an element or changing the boundary afterwards calls for another
    // getBody.
    addHeader("Content-Type", "multipart/form-data; boundary=" + boundary_);
    addHeader("Content-Length", std::to_string(body.size()));
    return body;
}

eng::HttpHeaders& MultipartFormData::getHeaders() {
    bool type = false, length = false;
    for (const auto& [k, v] : headers_) {
        type = type || k == "Content-Type";
        length = length || k == "Content-Length";
    }
    if (!type || !length) throw eng::ScriptError("assertion failed!");
    return headers_;
}

std::string MultipartFormData::toString() const {
    return "MultipartFormData [elementCount:" + std::to_string(elements_.size()) + ", headerCount:0]";
}

} // namespace game
