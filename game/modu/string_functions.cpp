#include "game/modu/string_functions.h"

#include "game/app.h"
#include "game/modu/debug_print.h"

#include <cctype>

namespace game {

std::string basename(std::string_view path) {
    const auto slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".dds") == 0) name.resize(name.size() - 4);
    return name;
}

std::optional<std::string> getPath(std::string_view path, std::string_view separator) {
    if (separator.empty()) return std::nullopt;
    const auto at = path.rfind(separator);
    if (at == std::string_view::npos) return std::nullopt;
    return std::string(path.substr(0, at + separator.size()));
}

namespace {

bool inClassLetter(char letter, unsigned char c) {
    bool r = false;
    switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'a': r = std::isalpha(c); break;
    case 'c': r = std::iscntrl(c); break;
    case 'd': r = std::isdigit(c); break;
    case 'l': r = std::islower(c); break;
    case 'p': r = std::ispunct(c); break;
    case 's': r = std::isspace(c); break;
    case 'u': r = std::isupper(c); break;
    case 'w': r = std::isalnum(c); break;
    case 'x': r = std::isxdigit(c); break;
    default: return static_cast<unsigned char>(letter) == c;  // "%%", "%." ...: the byte itself
    }
    if (c >= 128) r = false;  // the C locale: classes are ASCII only
    return std::isupper(static_cast<unsigned char>(letter)) ? !r : r;
}

bool matches(const std::string& cls, unsigned char c) {
    for (std::size_t i = 0; i < cls.size(); ++i) {
        if (cls[i] == '%' && i + 1 < cls.size()) {
            if (inClassLetter(cls[++i], c)) return true;
        } else if (i + 2 < cls.size() && cls[i + 1] == '-') {
            if (static_cast<unsigned char>(cls[i]) <= c && c <= static_cast<unsigned char>(cls[i + 2])) return true;
            i += 2;
        } else if (static_cast<unsigned char>(cls[i]) == c) {
            return true;
        }
    }
    return false;
}

const std::string& bytesOf(const std::optional<std::string>& cls) {
    auto& cache = app().modu.randomClasses;
    const std::string key = cls ? "c" + *cls : "*";
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    std::string bytes;
    for (int c = 0; c < 256; ++c)
        if (!cls || matches(*cls, static_cast<unsigned char>(c))) bytes.push_back(static_cast<char>(c));
    return cache.emplace(key, std::move(bytes)).first->second;
}

} // namespace

std::string random(int length, std::optional<std::string> charClass) {
    const std::string& bytes = bytesOf(charClass);
    if (bytes.empty() || length <= 0) return "";
    std::uniform_int_distribution<std::size_t> pick(0, bytes.size() - 1);
    std::string out;
    for (int i = 0; i < length; ++i) out.push_back(bytes[pick(app().random.generator())]);
    return out;
}

std::string my_tostring(const eng::Json& v) {
    if (!v.is_structured()) return printText(v);
    std::string out = "{";
    bool first = true;
    auto entry = [&](const std::string& k, const eng::Json& value) {
        if (!first) out += ",";
        first = false;
        out += k + "=" + (value.is_structured() ? std::string(value.is_array() ? "array" : "table") : printText(value));
    };
    if (v.is_array())
        for (std::size_t i = 0; i < v.size(); ++i) entry(std::to_string(i + 1), v[i]);
    else
        for (const auto& [k, value] : v.items()) entry(k, value);
    return out + "}";
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string uniqueName(const std::string& prefix) {
    auto& a = app();
    return prefix + std::to_string(a.engine().now() / 1000) + "_" + std::to_string(++a.modu.uniqueCounter);
}

} // namespace game
