// One run of the art generator: reads every manifest under <source>/art and the data under
// <source>/JSON, checks them, and fills the game's resource folder and the server's root afresh.
// The command line lives in main.cpp; this is the work itself.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

struct Options {
    std::filesystem::path source;       // the authored resources folder (art/, JSON/, views/)
    std::filesystem::path resources;    // the game's resource folder to fill
    std::filesystem::path serverRoot;   // the server's root to fill with the stage archives
    std::filesystem::path cache;        // encoded sounds kept between runs
    std::filesystem::path font;         // copied in as "CP Font.otf" and used for the labels
    std::string lame = "lame";
    bool checkOnly = false;             // only read and check the manifests
    std::vector<std::filesystem::path> code;  // source folders whose file names must be generated
};

// Throws ManifestError for bad manifests or data, std::runtime_error when writing fails.
void generate(const Options& options);

} // namespace artgen
