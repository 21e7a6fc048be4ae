// The io tests' temporary folder: a TempFolder, by default under the system's temporary folder.
#pragma once
#include "support/temp_folder.h"

#include <filesystem>

namespace testing_io {

class TempDir : public test::TempFolder {
public:
    explicit TempDir(const std::filesystem::path& parent = std::filesystem::temp_directory_path())
        : TempFolder("pr_io", parent) {}
};

} // namespace testing_io
