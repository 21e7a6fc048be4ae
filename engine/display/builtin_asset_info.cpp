/*
 * Reads picture sizes straight from the header bytes and estimates text sizes without opening a
 * font. imageSize() loads the start of the file, tries it as PNG, then as JPEG, and gives null
 * when neither reader accepts it. measureText() adds up estimated character widths, breaking lines
 * at newlines and at the wrap width.
 */
#include "engine/display/builtin_asset_info.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace eng {

// Goes through unsigned char because plain char may be signed, and 0xFF would then compare as -1.
static unsigned byteAt(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

static unsigned be16(std::string_view s, std::size_t i) { return byteAt(s, i) << 8 | byteAt(s, i + 1); }

static unsigned long be32(std::string_view s, std::size_t i) {
    return static_cast<unsigned long>(be16(s, i)) << 16 | be16(s, i + 2);
}

std::optional<Size> pngSize(std::string_view h) {
    static constexpr std::string_view kSig("\x89PNG\r\n\x1a\n", 8);
    // The 24 bytes cover the signature, the first chunk's length and type, and the width and
    // height at offsets 16 and 20.
    if (h.size() < 24 || h.substr(0, 8) != kSig || h.substr(12, 4) != "IHDR") return std::nullopt;
    unsigned long w = be32(h, 16), ht = be32(h, 20);
    if (w == 0 || ht == 0) return std::nullopt;
    return Size{static_cast<double>(w), static_cast<double>(ht)};
}

// Walks the marker segments up to the first start-of-frame, which holds the size.
std::optional<Size> jpegSize(std::string_view s) {
    if (s.size() < 4 || byteAt(s, 0) != 0xFF || byteAt(s, 1) != 0xD8) return std::nullopt;
    std::size_t i = 2;
    while (i + 4 <= s.size()) {
        if (byteAt(s, i) != 0xFF) return std::nullopt;
        unsigned marker = byteAt(s, i + 1);
        if (marker == 0xFF) { ++i; continue; }  // fill byte
        // These markers stand alone with no length field, so the walk steps over their two bytes.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) { i += 2; continue; }
        unsigned len = be16(s, i + 2);
        if (len < 2) return std::nullopt;
        // C4, C8 and CC lie in the same range but are not frame headers.
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (i + 9 > s.size()) return std::nullopt;
            unsigned h = be16(s, i + 5), w = be16(s, i + 7);
            if (w == 0 || h == 0) return std::nullopt;
            return Size{static_cast<double>(w), static_cast<double>(h)};
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next marker at 20.
        i += 2 + len;
    }
    return std::nullopt;
}

std::optional<Size> BuiltinAssetInfo::imageSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // A JPEG's frame header can sit behind large metadata; 256 KiB covers what we make.
    std::string bytes(256 * 1024, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (auto s = pngSize(bytes)) return s;
    return jpegSize(bytes);
}

// Length of the UTF-8 sequence starting with byte c (1 for stray bytes, so bad text still ends).
static std::size_t utf8Length(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

Size BuiltinAssetInfo::measureText(const std::filesystem::path&, double size, std::string_view text,
                                   double wrapWidth) {
    double widest = 0, line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A sequence cut off at the end of the text is clipped, so i never passes the end.
        std::size_t n = std::min(utf8Length(c), text.size() - i);
        i += n;
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        double w = c < 0x80 ? 0.6 * size : size;
        // With size 10 and wrap width 15, "abcd" breaks before "c" (12 + 6 > 15), giving 12 x 24.
        // Testing line > 0 lets a character wider than the limit keep its line instead of leaving
        // an empty one before it.
        if (wrapWidth > 0 && line > 0 && line + w > wrapWidth) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
        line += w;
    }
    widest = std::max(widest, line);
    return {widest, lines * size * 1.2};
}

} // namespace eng
