/*
 * Turns atlas text into pages and regions with texture coordinates. Atlas::parse feeds lines one
 * by one to an AtlasReader, which writes straight into the atlas's containers and remembers
 * whether a field belongs to the open region or to the last page. Coordinates come in a second
 * pass, after the loader has seen every page, because the loader may supply the page size they are
 * divided by. Bad input throws SkeletonError, so a partly read atlas is never returned.
 */
#include "engine/skeleton/atlas.h"

#include "engine/skeleton/skeleton_error.h"

#include <charconv>
#include <optional>

namespace eng::skel {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Returns at least one value, an empty one for empty text, which is why the field readers may use
// values[0] unchecked. Empty places between commas are kept: "1,,2" gives three values.
std::vector<std::string_view> splitValues(std::string_view s) {
    std::vector<std::string_view> out;
    while (true) {
        auto comma = s.find(',');
        out.push_back(trim(s.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    return out;
}

// Parses atlas lines, keeping the line number for messages.
class AtlasReader {
public:
    AtlasReader(std::deque<AtlasPage>& pages, std::vector<AtlasRegion>& regions)
        : pages_(pages), regions_(regions) {}

    void line(std::string_view raw, int number) {
        line_ = number;
        auto text = trim(raw);
        if (text.empty()) {
            // A blank line closes the page, so the next bare name opens a new one.
            expectPage_ = true;
            inRegion_ = false;
            return;
        }
        auto colon = text.find(':');
        if (colon == std::string_view::npos) {
            name(text);
            return;
        }
        auto key = trim(text.substr(0, colon));
        auto values = splitValues(trim(text.substr(colon + 1)));
        // An open region takes the field first; before a page's first region, fields describe the
        // page itself.
        if (inRegion_) regionField(key, values);
        else if (!pages_.empty()) pageField(key, values);
        else fail("a field before any page");
    }

    void finishRegion() {
        if (!inRegion_) return;
        auto& r = regions_.back();
        // orig and offsets both set hasOrig_. With neither, the region counts as untrimmed and its
        // original size is its own size.
        if (!hasOrig_) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        inRegion_ = false;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw SkeletonError("atlas: line " + std::to_string(line_) + ": " + what);
    }

    void name(std::string_view text) {
        finishRegion();
        // The first name, or the first after a blank line, is a page; names that follow are
        // regions on it. So "hero.png", "arm", "leg" gives one page with two regions.
        if (expectPage_ || pages_.empty()) {
            pages_.push_back(AtlasPage{});
            pages_.back().name = std::string(text);
            expectPage_ = false;
            return;
        }
        regions_.push_back(AtlasRegion{});
        regions_.back().name = std::string(text);
        // The pointer survives later pages because push_back on a deque does not move existing
        // elements. In a vector, growth would leave earlier regions pointing at freed memory.
        regions_.back().page = &pages_.back();
        inRegion_ = true;
        hasOrig_ = false;
    }

    int number(std::string_view s) const {
        int value = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // Comparing end with the end of the text rejects leftovers such as "12px". Empty text and
        // values too large for an int fail through ec; negative numbers pass.
        if (ec != std::errc() || end != s.data() + s.size()) fail("'" + std::string(s) + "' is not a whole number");
        return value;
    }

    void ints(const std::vector<std::string_view>& values, std::size_t count, int* out) const {
        // Too few values are an error, while extra ones are ignored.
        if (values.size() < count) fail("expected " + std::to_string(count) + " numbers");
        for (std::size_t i = 0; i < count; ++i) out[i] = number(values[i]);
    }

    bool flag(std::string_view s) const {
        if (s == "true") return true;
        if (s == "false") return false;
        fail("'" + std::string(s) + "' is not true or false");
    }

    void pageField(std::string_view key, const std::vector<std::string_view>& values) {
        auto& page = pages_.back();
        if (key == "size") {
            int wh[2];
            ints(values, 2, wh);
            page.width = wh[0];
            page.height = wh[1];
        } else if (key == "format") {
            page.format = std::string(values[0]);
        } else if (key == "filter") {
            page.minFilter = std::string(values[0]);
            // A single filter name serves for both directions.
            page.magFilter = std::string(values.size() > 1 ? values[1] : values[0]);
        } else if (key == "repeat") {
            // Looks for the letters, so "xy" turns on both axes and "none" turns on neither.
            page.repeatX = values[0].find('x') != std::string_view::npos;
            page.repeatY = values[0].find('y') != std::string_view::npos;
        } else if (key == "pma") {
            page.pma = flag(values[0]);
        }
        // Other page keys (scale, ...) change nothing we draw.
    }

    void regionField(std::string_view key, const std::vector<std::string_view>& values) {
        auto& r = regions_.back();
        int n[4];
        if (key == "xy") {
            ints(values, 2, n);
            r.x = n[0];
            r.y = n[1];
        } else if (key == "size") {
            ints(values, 2, n);
            r.width = n[0];
            r.height = n[1];
        } else if (key == "bounds") {
            ints(values, 4, n);
            r.x = n[0];
            r.y = n[1];
            r.width = n[2];
            r.height = n[3];
        } else if (key == "orig") {
            ints(values, 2, n);
            r.originalWidth = n[0];
            r.originalHeight = n[1];
            hasOrig_ = true;
        } else if (key == "offset") {
            ints(values, 2, n);
            r.offsetX = n[0];
            r.offsetY = n[1];
        } else if (key == "offsets") {
            ints(values, 4, n);
            r.offsetX = n[0];
            r.offsetY = n[1];
            r.originalWidth = n[2];
            r.originalHeight = n[3];
            hasOrig_ = true;
        } else if (key == "index") {
            r.index = number(values[0]);
        } else if (key == "rotate") {
            rotate(r, values[0]);
        }
        // split and pad belong to nine-patches, which skeletons never use.
    }

    // Accepts the words as well as a number of degrees. Only 0 and 90 pass: computeUvs knows no
    // other packing, so "180" throws.
    void rotate(AtlasRegion& r, std::string_view value) {
        if (value == "true") r.degrees = 90;
        else if (value == "false") r.degrees = 0;
        else r.degrees = number(value);
        if (r.degrees != 0 && r.degrees != 90)
            fail("region '" + r.name + "': rotation " + std::to_string(r.degrees) + " is not supported");
    }

    std::deque<AtlasPage>& pages_;
    std::vector<AtlasRegion>& regions_;
    int line_ = 0;
    bool expectPage_ = true;
    bool inRegion_ = false;
    bool hasOrig_ = false;
};

void computeUvs(AtlasRegion& r) {
    const AtlasPage& page = *r.page;
    // Checked here rather than while reading, since the size may have come from the loader. It
    // also guards the divisions below.
    if (page.width <= 0 || page.height <= 0) throw SkeletonError("atlas: page '" + page.name + "' has no size");
    // A picture 30 wide and 10 high that is packed at 90 degrees covers 10 by 30 on the page.
    int packedW = r.degrees == 90 ? r.height : r.width;
    int packedH = r.degrees == 90 ? r.width : r.height;
    // Touching the far edge is allowed and gives a coordinate of exactly 1.
    if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x + packedW > page.width ||
        r.y + packedH > page.height)
        throw SkeletonError("atlas: region '" + r.name + "' does not lie inside its page '" + page.name + "'");
    if (r.originalWidth <= 0 || r.originalHeight <= 0)
        throw SkeletonError("atlas: region '" + r.name + "' has no original size");
    auto w = static_cast<float>(page.width);
    auto h = static_cast<float>(page.height);
    // For that rotated picture at x 20, y 50 on a page of 100 by 200, u is 0.2, v 0.25, u2 0.3 and
    // v2 0.4.
    r.u = static_cast<float>(r.x) / w;
    r.v = static_cast<float>(r.y) / h;
    r.u2 = static_cast<float>(r.x + packedW) / w;
    r.v2 = static_cast<float>(r.y + packedH) / h;
}

} // namespace

std::shared_ptr<const Atlas> Atlas::parse(std::string_view text, const AtlasPageLoader& loader) {
    auto atlas = std::make_shared<Atlas>();
    AtlasReader reader(atlas->pages_, atlas->regions_);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);   // a byte-order mark, as some editors save
    int number = 0;
    while (!text.empty()) {
        auto end = text.find('\n');
        // Without a final newline, end is npos and substr takes the whole rest as the last line. A
        // carriage return left before the newline is removed by trim.
        reader.line(text.substr(0, end), ++number);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    // No name follows the last region, so it has to be finished here, before its original size is
    // checked.
    reader.finishRegion();
    if (atlas->pages_.empty()) throw SkeletonError("atlas: no pages");
    for (auto& page : atlas->pages_)
        if (loader) loader(page);
    for (auto& region : atlas->regions_) computeUvs(region);
    return atlas;
}

// Searches in file order, so of several regions with the same name the first is returned, whatever
// their index. The pointer is valid only as long as the atlas lives.
const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    for (const auto& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

} // namespace eng::skel
