// What every host is told at start: where the four base directories live and which font texts
// use when they name none. The window adds its own settings (window_host.h).
#pragma once
#include "engine/io/files.h"
#include "engine/native/native.h"

#include <filesystem>

namespace eng {

struct HostOptions {
    FileRoots roots;
    // Empty: "CP Font.otf" in the resource folder.
    std::filesystem::path defaultFont;
    Native::Printer print{};  // where outside links are printed (default: standard output)

    std::filesystem::path fontOrDefault() const {
        return defaultFont.empty() ? roots.resource / "CP Font.otf" : defaultFont;
    }
};

} // namespace eng
