// The resources and server root that the build generated from the project's own manifests and
// data: what the game and the server rely on finding there.
#include <zip.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <sstream>

#include "artgen_run.h"

namespace {
namespace fs = std::filesystem;
using artgen_test::readFile;

const fs::path kResources = PR_BUILD_RESOURCES;
const fs::path kServer = PR_SERVER_ROOT;
const fs::path kData = PR_SOURCE_DIR "/resources/JSON";

nlohmann::json readJson(const fs::path& file) { return nlohmann::json::parse(readFile(file)); }

TEST(BuildOutput, EveryPositionedPictureExists) {
    auto positions = readJson(kResources / "images/positions.json");
    ASSERT_GT(positions.size(), 100u);
    for (auto& [path, centre] : positions.items()) {
        EXPECT_TRUE(fs::is_regular_file(kResources / "images" / path)) << path;
        EXPECT_TRUE(centre["x"].is_number() && centre["y"].is_number()) << path;
    }
    EXPECT_TRUE(positions.contains("ui/stage/liading_ui.png"));
    EXPECT_TRUE(fs::is_regular_file(kResources / "CP Font.otf"));
}

TEST(BuildOutput, EveryEndingHasAPositionedThumbnail) {
    auto positions = readJson(kResources / "images/positions.json");
    for (auto& e : readJson(kData / "endings.json")) {
        std::string thumb = "ui/collection/thumbnail/" + e["endUniqId"].get<std::string>() + ".png";
        EXPECT_TRUE(positions.contains(thumb)) << thumb;
        EXPECT_TRUE(fs::is_regular_file(kResources / "images" / thumb)) << thumb;
    }
}

TEST(BuildOutput, EveryDownloadedStageHasBothArchivesMatchingTheirLists) {
    std::map<std::string, std::string> versions;
    for (auto& v : readJson(kData / "image_versions.json")) versions[v["stageId"]] = v["version"];
    for (auto& s : readJson(kData / "stages.json")) {
        if (!s["dl"].get<bool>()) continue;
        std::string id = s["stageId"], version = versions.at(id);
        for (std::string kind : {"images/stages", "skelo_data"}) {
            fs::path prefix = kServer / "zarto/pell_ridge/resources/prod";
            if (!version.empty()) prefix /= version;
            fs::path file = prefix / kind / (id + ".zip");
            int err = 0;
            zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
            ASSERT_NE(z, nullptr) << file;
            std::set<std::string> names;
            for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) names.insert(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
            auto text = [&](const std::string& name) {
                std::string out;
                if (zip_file_t* f = zip_fopen(z, name.c_str(), 0)) {
                    char buf[4096];
                    for (zip_int64_t n; (n = zip_fread(f, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
                    zip_fclose(f);
                }
                return out;
            };
            EXPECT_EQ(text(id + "/version.txt"), version) << file;
            std::istringstream list(text(id + "/filelist.txt"));
            for (std::string line; std::getline(list, line);) EXPECT_TRUE(names.count(id + "/" + line)) << file << ": " << line;
            zip_close(z);
        }
    }
}

} // namespace
