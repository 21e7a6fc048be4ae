/*
 * Places pictures by coordinates kept in positions.json files. initPosition reads one such file,
 * stores it under the folder's last name and makes it current; the loaders look a picture up
 * there, then in the default set, and move the new image to the place found. A file, entry or
 * picture that cannot be had ends in a ScriptError. The free functions forward to the app's
 * Positions object or are small helpers for text, anchors, swings and image loading.
 */
#include "game/modu/positions.h"

#include "engine/core/error_route.h"
#include "engine/host/platform.h"
#include "game/app.h"
#include "game/modu/wrapped_calls.h"

namespace game {

namespace {

std::string lastComponent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A missing or non-numeric coordinate counts as 0, so an incomplete entry still places its
// picture.
double number(const eng::Json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_number() ? it->get<double>() : 0.0;
}

} // namespace

void Positions::initPosition(const std::string& imageDir, eng::BaseDir baseDir) {
    const std::string file = imageDir + "/positions.json";
    eng::Result<std::string> text = platform_.files().read(baseDir, file);
    if (!text) {
        const auto full = platform_.files().resolve(baseDir, file);
        throw eng::ScriptError("IMG_ERROR: " + (full ? full->string() : std::string("unknown")) + " を開けません");
    }
    PositionSet set{imageDir, baseDir, eng::Json::object(), {}};
    std::string error;
    if (std::optional<eng::Json> decoded = eng::json::tryDecode(text.value, &error); decoded && decoded->is_object())
        set.positions = std::move(*decoded);
    else
        set.decodeError = "json.decode: " + file + ": " + (decoded ? std::string("not an object") : error);
    // "img/stage1" is stored as "stage1", so a later folder with the same last name replaces this
    // set. The throw above comes before any change, so a file that cannot be read leaves the
    // previous set current.
    const std::string key = lastComponent(imageDir);
    sets_[key] = std::move(set);
    current_ = key;
}

// A set that was not JSON fails the first lookup that reaches it, with the decoder's text, so
// a damaged download is recognised as one.
Positions::Found Positions::lookup(const std::string& filepath) const {
    // The current set wins over the default one. Before the first initPosition, or when the
    // default set was not loaded, the missing key is skipped.
    for (const std::string& key : {current_, std::string(kDefaultSet)}) {
        const auto it = sets_.find(key);
        if (it == sets_.end()) continue;
        const PositionSet& set = it->second;
        if (!set.decodeError.empty()) throw eng::ScriptError(set.decodeError);
        const auto entry = set.positions.find(filepath);
        // An entry that is not an object counts as missing, and the search goes on to the next
        // set.
        if (entry != set.positions.end() && entry->is_object())
            return {&set, number(*entry, "x"), number(*entry, "y")};
    }
    throw eng::ScriptError(filepath + "はposition.jsonに存在しません");
}

eng::Ref<eng::Image> Positions::loadPositioned(const std::string& filepath, eng::Ref<eng::Group> group) {
    if (filepath.empty()) throw eng::ScriptError("filepathを指定してください");
    // found.set points into sets_, so it has to be used before another initPosition can overwrite
    // that set.
    const Found found = lookup(filepath);
    return newImage(group, found.set->imageDir + "/" + filepath, found.set->baseDir, found.x, found.y);
}

eng::Ref<eng::Image> Positions::newItemImage(eng::Ref<eng::Group> parent, const std::string& filename) {
    const std::size_t slash = filename.rfind('/');
    // "a/b/sword.png" is looked up as "item/sword.png"; a name without a slash is looked up
    // unchanged.
    const std::string path = slash == std::string::npos ? filename : "item/" + filename.substr(slash + 1);
    eng::Ref<eng::Image> item = loadPositioned(path, parent);
    // The looked-up place is saved before x and y are cleared. The item then sits at its parent's
    // origin, and the caller can still read where it belongs.
    item->data().set("positionedX", item->x);
    item->data().set("positionedY", item->y);
    item->x = 0;
    item->y = 0;
    return item;
}

std::vector<std::string> Positions::getPositionedFileNames() const {
    std::vector<std::string> names;
    auto add = [&](const std::string& key) {
        const auto it = sets_.find(key);
        if (it == sets_.end()) return;
        for (const auto& [path, entry] : it->second.positions.items()) names.push_back(path);
    };
    // Without this test the default set would be listed twice when it is the current one. A path
    // present in both sets still appears twice, the current set's first.
    if (current_ != kDefaultSet) add(current_);
    add(kDefaultSet);
    return names;
}

void initPosition(const std::string& imageDir, eng::BaseDir baseDir) { app().positions.initPosition(imageDir, baseDir); }
eng::Ref<eng::Image> loadPositioned(const std::string& filepath, eng::Ref<eng::Group> group) {
    return app().positions.loadPositioned(filepath, group);
}
eng::Ref<eng::Image> newItemImage(eng::Ref<eng::Group> parent, const std::string& filename) {
    return app().positions.newItemImage(parent, filename);
}
std::vector<std::string> getPositionedFileNames() { return app().positions.getPositionedFileNames(); }

eng::Ref<eng::Text> newText(eng::Ref<eng::Group> parent, const eng::TextOptions& options) {
    eng::Ref<eng::Text> text = app().engine().display().newText(parent, options);
    // The text given in the options serves as the translation key, so callers pass it
    // untranslated.
    if (text) text->setText(app().translation.get(text->text()));
    return text;
}

void setAnchorY(eng::Ref<eng::DisplayObject> object, double anchorY) {
    if (!object) return;
    // Shifts y so that the object stays where it is on screen. For an unscaled object of height
    // 100 at y 200, going from anchor 0.5 to 1 gives y 250, which was already its bottom edge. The
    // old anchor is needed here, so it is overwritten afterwards.
    object->y += (anchorY - object->anchorY) * object->height();
    object->anchorY = anchorY;
}

namespace {

// Swing number n (from 0): out to -angle or +angle on even n, back to 0 on odd n.
void swingLeg(eng::Ref<eng::DisplayObject> object, double angle, int count, int n, std::function<void()> done) {
    // With count 2 the legs go to -angle, 0, +angle, 0: n % 4 picks the side, and the test below
    // ends the run at n = 3, where (3 + 1) / 2 reaches 2.
    const double target = n % 2 == 1 ? 0 : (n % 4 == 0 ? -angle : angle);
    wrapped::to(object, {.rotation = target, .onComplete = [angle, count, n, done](eng::Ref<eng::DisplayObject> o) {
                             // The end is tested before the object, so done runs even if the
                             // object has gone by the last leg. If it goes earlier, the chain
                             // stops and done is not called.
                             if (n % 2 == 1 && (n + 1) / 2 >= count) {
                                 if (done) done();
                             } else if (o) {
                                 swingLeg(o, angle, count, n + 1, done);
                             }
                         }});
}

} // namespace

void swing(eng::Ref<eng::DisplayObject> object, double angle, int count, std::function<void()> onComplete) {
    // The end is first tested after a whole swing, so without this check a count of 0 would still
    // swing once.
    if (count < 1) throw eng::ScriptError("swing: count must be at least 1");
    swingLeg(object, angle, count, 0, std::move(onComplete));
}

eng::Ref<eng::Image> newImage(eng::Ref<eng::Group> parent, const std::string& path, eng::BaseDir base) {
    eng::Ref<eng::Image> image = app().engine().display().newImage(parent, path, base);
    // Throwing here lets the overloads that set x and y, and loadPositioned, use the result
    // without a null test.
    if (!image) throwImageLoadError(path);
    return image;
}

void throwImageLoadError(const std::string& path) {
    throw eng::ScriptError("IMG_ERROR: " + (path.empty() ? std::string("unknown") : path) + " がロードできません");
}

eng::Ref<eng::Image> newImage(eng::Ref<eng::Group> parent, const std::string& path, double x, double y) {
    return newImage(parent, path, eng::BaseDir::Resource, x, y);
}

eng::Ref<eng::Image> newImage(eng::Ref<eng::Group> parent, const std::string& path, eng::BaseDir base, double x,
                              double y) {
    eng::Ref<eng::Image> image = newImage(parent, path, base);
    image->x = x;
    image->y = y;
    return image;
}

} // namespace game
