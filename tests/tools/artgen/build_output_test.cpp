// The resources and server root that the build generated from the project's own manifests and
// data: what the game and the server rely on finding there.
#include <zip.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <sstream>

#include "artgen_run.h"
#include "engine/audio/sound_length.h"
#include "engine/io/zip_extract.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_json.h"

namespace {
namespace fs = std::filesystem;
using artgen_test::readFile;

const fs::path kResources = PR_BUILD_RESOURCES;
const fs::path kServer = PR_SERVER_ROOT;
const fs::path kData = PR_SOURCE_DIR "/resources/JSON";

// A missing file reads as empty text, which the parser rejects with an exception, so the test
// fails instead of going on with no data.
nlohmann::json readJson(const fs::path& file) { return nlohmann::json::parse(readFile(file)); }

// Maps each stage id to its version. If an id appeared twice, the later entry would win.
std::map<std::string, std::string> versions() {
    std::map<std::string, std::string> out;
    for (auto& v : readJson(kData / "image_versions.json")) out[v["stageId"]] = v["version"];
    return out;
}

// Builds the place of a stage's archive below the server root. Kind "skelo_data", id "st1" and
// version "2" end in prod/2/skelo_data/st1.zip; an empty version leaves its folder level out. A
// kind may itself contain a slash, as "images/stages" does.
fs::path archivePath(const std::string& kind, const std::string& id, const std::string& version) {
    fs::path prefix = kServer / "zarto/pell_ridge/resources/prod";
    if (!version.empty()) prefix /= version;
    return prefix / kind / (id + ".zip");
}

TEST(BuildOutput, EveryPositionedPictureExists) {
    auto positions = readJson(kResources / "images/positions.json");
    // Without a lower bound, an empty positions file would pass the loop below without checking a
    // single picture.
    ASSERT_GT(positions.size(), 100u);
    for (auto& [path, centre] : positions.items()) {
        EXPECT_TRUE(fs::is_regular_file(kResources / "images" / path)) << path;
        // A coordinate that is missing reads as null here, which is not a number, so it is
        // reported with its path instead of throwing.
        EXPECT_TRUE(centre["x"].is_number() && centre["y"].is_number()) << path;
    }
    // The loop only follows what the positions file lists, so a picture that dropped out of it
    // would go unnoticed. This name is therefore asked for directly, and so is the font, which the
    // loop over pictures doesn't reach.
    EXPECT_TRUE(positions.contains("ui/stage/liading_ui.png"));
    EXPECT_TRUE(fs::is_regular_file(kResources / "CP Font.otf"));
}

TEST(BuildOutput, EveryEndingHasAPositionedThumbnail) {
    auto positions = readJson(kResources / "images/positions.json");
    for (auto& e : readJson(kData / "endings.json")) {
        // Keys in the positions file count from the images folder: the ending "1-1" needs
        // "ui/collection/thumbnail/1-1.png". The file on disk is checked as well, since a listed
        // position alone doesn't prove that the picture was written.
        std::string thumb = "ui/collection/thumbnail/" + e["endUniqId"].get<std::string>() + ".png";
        EXPECT_TRUE(positions.contains(thumb)) << thumb;
        EXPECT_TRUE(fs::is_regular_file(kResources / "images" / thumb)) << thumb;
    }
}

// The stage list shows one card per catalogue place and one page indicator per four places.
TEST(BuildOutput, EveryCatalogueStageHasACardAndEveryPageAnIndicator) {
    auto positions = readJson(kResources / "images/positions.json");
    size_t stages = readJson(kData / "stages.json").size();
    // Card pictures are numbered from 1 by place in the catalogue, not named by stage id.
    for (size_t order = 1; order <= stages; ++order)
        EXPECT_TRUE(positions.contains("ui/stage_select/" + std::to_string(order) + ".png")) << order;
    // Adding 3 before dividing rounds up: 8 stages give 11 / 4 = 2 pages, and 9 give 12 / 4 = 3.
    for (size_t page = 1; page <= (stages + 3) / 4; ++page)
        EXPECT_TRUE(positions.contains("ui/stage_select/page" + std::to_string(page) + ".png")) << page;
}

TEST(BuildOutput, EveryDownloadedStageHasBothArchivesMatchingTheirLists) {
    auto version = versions();
    for (auto& s : readJson(kData / "stages.json")) {
        // Only stages marked "dl" are expected to have archives on the server.
        if (!s["dl"].get<bool>()) continue;
        std::string id = s["stageId"];
        for (std::string kind : {"images/stages", "skelo_data"}) {
            // at() throws for a stage without an entry in the versions file, so a forgotten
            // version fails the test.
            fs::path file = archivePath(kind, id, version.at(id));
            int err = 0;
            zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
            ASSERT_NE(z, nullptr) << file;
            std::set<std::string> names;
            // The names are copied into the set together with their leading stage folder, which
            // the lookup of listed files below has to add.
            for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) names.insert(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
            // Reads one entry whole, in pieces of up to 4096 bytes, until zip_fread returns 0 at
            // the end or a negative number on error. An entry that doesn't exist gives empty text.
            // It uses the open archive, so it can't be called after zip_close.
            auto text = [&](const std::string& name) {
                std::string out;
                if (zip_file_t* f = zip_fopen(z, name.c_str(), 0)) {
                    char buf[4096];
                    for (zip_int64_t n; (n = zip_fread(f, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
                    zip_fclose(f);
                }
                return out;
            };
            // The comparison is exact, so even a line break at the end of version.txt would fail
            // it.
            EXPECT_EQ(text(id + "/version.txt"), version.at(id)) << file;
            std::istringstream list(text(id + "/filelist.txt"));
            // The list names files relative to the stage folder: "bg.jpg" in the archive of "st1"
            // must be the entry "st1/bg.jpg".
            for (std::string line; std::getline(list, line);) EXPECT_TRUE(names.count(id + "/" + line)) << file << ": " << line;
            zip_close(z);
        }
    }
}

// Loads a generated skeleton with the engine's runtime, its atlas pages found beside it.
std::shared_ptr<const eng::skel::SkeletonData> loadSkeleton(const fs::path& base) {
    // The atlas is parsed first because the skeleton reader takes it as an argument. For each page
    // the callback turns the bare picture name into a full path beside the atlas; a missing
    // picture is reported there, and loading continues.
    auto atlas = eng::skel::Atlas::parse(readFile(base.string() + ".atlas"), [&](eng::skel::AtlasPage& page) {
        fs::path picture = base.parent_path() / page.name;
        EXPECT_TRUE(fs::is_regular_file(picture)) << picture;
        page.texturePath = picture.string();
    });
    return eng::skel::readSkeletonJson(readFile(base.string() + ".json"), atlas);
}

// The frame loads these skeletons from the resources and waits for these animations and
// events; the runtime must read them with the lengths and times their manifests give.
TEST(BuildOutput, SharedSkeletonsLoadWithTheAnimationsAndEventsTheFrameUses) {
    // One animation to look for: the skeleton's path without an extension, the manifest it was
    // generated from, and the event names in the order they must occur.
    struct Want {
        const char* file;
        const char* manifest;
        const char* animation;
        std::vector<std::string> events;
    };
    const Want wants[] = {
        {"skelo_data/common/kemuri_anim", "kemuri_anim.json", "jump", {}},
        {"skelo_data/common/kemuri_anim", "kemuri_anim.json", "run_right", {}},
        {"skelo_data/end_anim/normal_end/skeleton", "normal_end.json", "ending",
         {"ojigi", "jump", "buruzou_cheer", "zurizuri", "kiss", "heart", "after_kiss", "shutter", "after_shutter"}},
        {"skelo_data/end_anim/normal_end/skeleton", "normal_end.json", "the_end", {"the_end"}},
        {"skelo_data/end_anim/true_end/skeleton", "true_end.json", "true_ending", {}},
    };
    for (const Want& w : wants) {
        auto data = loadSkeleton(kResources / w.file);
        const eng::skel::Animation* a = data->findAnimation(w.animation);
        ASSERT_NE(a, nullptr) << w.file << " " << w.animation;
        auto manifest = readJson(fs::path(PR_SOURCE_DIR "/resources/art/skeletons") / w.manifest);
        nlohmann::json spec;
        // Finds the manifest's own entry for this animation. If there were none, spec would stay
        // null and reading its length below would throw.
        for (auto& m : manifest["animations"])
            if (m["name"] == w.animation) spec = m;
        EXPECT_NEAR(a->duration, spec["length"].get<double>(), 1e-4) << w.animation;
        std::vector<std::string> names;
        for (size_t i = 0; i < a->events.size(); ++i) {
            names.push_back(a->events[i].data->name);
            // Events are paired by index, so the manifest has to list them in the order the
            // runtime keeps them. The small tolerance leaves room for rounding.
            EXPECT_NEAR(a->events[i].time, spec["events"][i]["time"].get<double>(), 1e-4) << names.back();
        }
        // Comparing the whole lists catches a missing, extra or reordered event, which the timing
        // checks alone would not all show.
        EXPECT_EQ(names, w.events) << w.file << " " << w.animation;
    }
}

// Stages wait for one-shot sounds to end, so the length the engine reads must be the manifest's.
TEST(BuildOutput, SoundsDecodeToTheirManifestLength) {
    auto manifest = readJson(PR_SOURCE_DIR "/resources/art/audio.json");
    ASSERT_FALSE(manifest["sounds"].empty());
    for (auto& s : manifest["sounds"]) {
        std::string path = s["path"];
        std::string error;
        auto length = eng::soundFileLength((kResources / "audio" / path).string(), &error);
        ASSERT_TRUE(length) << path << ": " << error;
        // The engine's length is in microseconds: a sound of 100 ms should read as about 100000,
        // and dividing by 1000 brings it to the manifest's unit. The result may be off by up to 5
        // ms.
        EXPECT_NEAR(static_cast<double>(*length) / 1000.0, s["ms"].get<double>(), 5.0) << path;
    }
}

// The engine's checked extraction takes the archives as they are, and every listed file arrives.
TEST(BuildOutput, StageArchiveUnpacksWithTheEnginesChecks) {
    artgen_test::TempTree t;
    const std::string v = versions().at("depart");
    fs::path archive = archivePath("images/stages", "depart", v);
    // Unpacks into the root of a temporary tree; the archive's own "depart" folder is kept, so the
    // files are looked for below it.
    auto report = eng::extractZip(archive, t.root(), eng::ExtractOptions{"depart/"}, nullptr);
    ASSERT_TRUE(report.status.ok) << report.status.message;
    std::istringstream list(readFile(t.root() / "depart/filelist.txt"));
    int listed = 0;
    for (std::string line; std::getline(list, line); ++listed) EXPECT_TRUE(fs::is_regular_file(t.root() / "depart" / line)) << line;
    // A missing list would read as empty and the loop would check nothing, so more than two lines
    // are required.
    EXPECT_GT(listed, 2);
    EXPECT_EQ(readFile(t.root() / "depart/version.txt"), v);
}

} // namespace
