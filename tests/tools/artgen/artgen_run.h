// Test helpers: a temporary source tree to write manifests and data into, and a run of the built
// artgen program on it, with its exit code and what it printed.
#pragma once
#include "support/temp_folder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace artgen_test {

struct RunResult {
    int exitCode = -1;
    std::string output;   // standard output and error together
};

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempTree {
public:
    TempTree();

    const std::filesystem::path& root() const { return folder_.path(); }
    std::filesystem::path source() const { return root() / "src"; }
    std::filesystem::path resources() const { return root() / "out" / "resources"; }
    std::filesystem::path serverRoot() const { return root() / "out" / "server_root"; }
    std::filesystem::path cache() const { return root() / "out" / "cache"; }

    // Writes `text` to source()/relative, making folders as needed.
    void write(const std::string& relative, const std::string& text) const;

    // Runs artgen on this tree with the extra arguments.
    RunResult run(const std::vector<std::string>& extra = {}) const;

private:
    test::TempFolder folder_;
};

std::string readFile(const std::filesystem::path& file);

} // namespace artgen_test
