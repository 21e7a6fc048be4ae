/*
 * Fills a test's resource folder with the source tree's data files and the build's art, then lets
 * the app load them. useGeneratedArt runs the whole chain, and its order matters: files first,
 * then the progress, then the positions.
 */
#include "support/game_data.h"

#include "engine/io/file_io.h"
#include "game/models/progress.h"

#include <stdexcept>

namespace test {

namespace fs = std::filesystem;

namespace {

void writeData(const fs::path& resources, const std::string& name, const std::string& text) {
    fs::create_directories(resources / "JSON");
    if (!eng::writeFileAtomically(resources / "JSON" / name, text))
        throw std::runtime_error("cannot write the data file " + name);
}

} // namespace

std::string sourceDataFile(const std::string& name) {
    auto r = eng::readWholeFile(fs::path(PR_SOURCE_DIR) / "resources/JSON" / name);
    if (!r) throw std::runtime_error(r.message);
    return r.value;
}

void writeCatalogue(const fs::path& resources, const DataFiles& replaced) {
    for (auto name : {"stages.json", "endings.json", "tutorial.json", "image_versions.json"})
        writeData(resources, name, sourceDataFile(name));
    // Written last so that replacements win; a name outside the four above simply adds a file.
    for (const auto& [name, text] : replaced) writeData(resources, name, text);
}

void linkBuildResources(const fs::path& resources, bool withData) {
    fs::create_directories(resources);
    for (const auto& entry : fs::directory_iterator(buildResources())) {
        // Without the build's JSON folder, the data files written later are new ones and share no
        // hard link with the build's.
        if (!withData && entry.path().filename() == "JSON") continue;
        const fs::path to = resources / entry.path().filename();
        std::error_code ec;
        fs::copy(entry.path(), to, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
        // Hard links cannot cross file systems, so this copies the entry instead, over whatever
        // the first attempt left. A failure here throws.
        if (ec) fs::copy(entry.path(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
}

void loadCatalogue(TestHost& host, const DataFiles& replaced) {
    writeCatalogue(host.resourceDir(), replaced);
    host.app().progress().load();
}

void useGeneratedArt(TestHost& host, const DataFiles& replaced) {
    linkBuildResources(host.resourceDir());
    // Comes before loadCatalogue, so a replacement named translation.json still lands on top.
    writeData(host.resourceDir(), "translation.json", sourceDataFile("translation.json"));
    loadCatalogue(host, replaced);
    host.app().positions.initPosition("images");
}

} // namespace test
