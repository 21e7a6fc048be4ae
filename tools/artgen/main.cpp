// artgen: generates the game's placeholder art, its resource folder and the server's stage archives
// from the manifests under resources/art/. See README.md beside this file.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/artgen/ad_clearance.h"
#include "tools/artgen/generator.h"
#include "tools/artgen/manifest.h"

namespace {

// Only prints, to the error stream; the callers end the program with status 2.
void usage() {
    std::cerr << "usage: artgen --source DIR --resources DIR --server-root DIR [--cache DIR] [--font FILE]\n"
                 "              [--lame PROGRAM] [--check] [--code DIR]...\n"
                 "       artgen --source DIR --clearance SCREENS_FILE\n";
}

} // namespace

int main(int argc, char** argv) {
    artgen::Options o;
    std::filesystem::path clearance;  // alone: only the screens' taps against their adverts
    o.font = "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so that the loop does
        // not read it as an option. A missing value ends the program at once.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--source") o.source = value();
        else if (a == "--resources") o.resources = value();
        else if (a == "--server-root") o.serverRoot = value();
        else if (a == "--cache") o.cache = value();
        else if (a == "--font") o.font = value();
        else if (a == "--lame") o.lame = value();
        else if (a == "--check") o.checkOnly = true;
        else if (a == "--code") o.code.push_back(value());
        else if (a == "--clearance") clearance = value();
        else {
            usage();
            return 2;
        }
    }
    // --source is needed in every mode, the two output folders only for a full run, not with
    // --check or --clearance.
    if (o.source.empty() || (clearance.empty() && !o.checkOnly && (o.resources.empty() || o.serverRoot.empty()))) {
        usage();
        return 2;
    }
    // With --resources out/game the cache becomes out/artgen_cache, beside the resource folder
    // rather than in it.
    if (o.cache.empty()) o.cache = o.resources.parent_path() / "artgen_cache";
    // Status 1 means the work itself failed, 2 a wrong command line.
    try {
        // --clearance wins over --check: with it, generate() is not called.
        if (!clearance.empty()) artgen::requireTapsClearOfAdverts(o.source, clearance);
        else artgen::generate(o);
    } catch (const artgen::ManifestError& e) {
        std::cerr << "artgen: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
