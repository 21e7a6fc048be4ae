/*
 * Turns text into URL form and back byte by byte, so a multi-byte UTF-8 character becomes one %XX
 * for each of its bytes.
 */
#include "game/modu/url_encoding.h"

namespace game {

namespace {

bool plain(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

// Gives -1 for anything but a hex digit, which makes url_decode keep the % as ordinary text.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> url_encode(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : *text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            out += "%0D%0A";
        } else if (c == ' ') {
            out += '+';
        } else if (plain(c)) {
            out += ch;
        } else {
            out += '%';
            // The high four bits go first: byte 0xE3 gives "%E3".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string url_decode(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            bytes += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() + 0 && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // The digits 4 and 1 give 4 * 16 + 1 = 65, the letter A.
            bytes += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    // Line ends are narrowed only after decoding, since CR and LF may each come from a %XX; a CR
    // with no LF behind it stays.
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        out += bytes[i];
    }
    return out;
}

} // namespace game
