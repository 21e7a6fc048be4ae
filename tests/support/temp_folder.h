// TempFolder: a fresh folder of a test's own under the system's temporary folder (or a parent
// given), removed with everything in it when the object goes. It writes nothing into it.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace test {

class TempFolder {
public:
    // The folder's name is the prefix and a unique ending.
    explicit TempFolder(const std::string& prefix = "pell_ridge_test",
                        const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
        std::string tmpl = (parent / (prefix + "_XXXXXX")).string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder in " + parent.string());
        path_ = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace test
