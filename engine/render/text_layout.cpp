#include "engine/render/text_layout.h"

namespace eng {

static bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offsets just after each character of s.
static std::vector<std::size_t> characterEnds(std::string_view s) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= s.size(); ++i)
        if (i == s.size() || !isContinuation(static_cast<unsigned char>(s[i]))) ends.push_back(i);
    return ends;
}

static bool isWordByte(char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x80 && u > ' ';
}

// Where to cut rest so that the first part fits (at least one character).
static std::size_t fittingCut(std::string_view rest, double wrapWidth, const TextWidthFn& width) {
    std::vector<std::size_t> ends = characterEnds(rest);
    std::size_t lo = 0, hi = ends.size();  // the first lo characters fit; more than hi do not
    while (lo < hi) {
        std::size_t mid = (lo + hi + 1) / 2;
        if (width(rest.substr(0, ends[mid - 1])) <= wrapWidth) lo = mid;
        else hi = mid - 1;
    }
    return ends[lo == 0 ? 0 : lo - 1];
}

static void wrapParagraph(std::string_view rest, double wrapWidth, const TextWidthFn& width,
                          std::vector<std::string>& out) {
    for (;;) {
        if (wrapWidth <= 0 || width(rest) <= wrapWidth) {
            out.emplace_back(rest);
            return;
        }
        std::size_t cut = fittingCut(rest, wrapWidth, width);
        std::size_t next = cut;
        if (cut < rest.size() && isWordByte(rest[cut - 1]) && isWordByte(rest[cut])) {
            std::size_t word = cut;  // inside a Latin word: move it down whole when it can go
            while (word > 0 && isWordByte(rest[word - 1])) --word;
            if (word > 0) cut = next = word;
        }
        while (cut > 0 && rest[cut - 1] == ' ') --cut;
        while (next < rest.size() && rest[next] == ' ') ++next;
        out.emplace_back(rest.substr(0, cut));
        rest = rest.substr(next);
        if (rest.empty()) return;
    }
}

std::vector<std::string> wrapText(std::string_view text, double wrapWidth, const TextWidthFn& width) {
    std::vector<std::string> lines;
    for (;;) {
        std::size_t nl = text.find('\n');
        std::string_view para = text.substr(0, nl);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        wrapParagraph(para, wrapWidth, width, lines);
        if (nl == std::string_view::npos) return lines;
        text = text.substr(nl + 1);
    }
}

} // namespace eng
