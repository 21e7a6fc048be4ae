/*
 * Picks the PNG pictures that have a position, sorts them by path through a map, and writes them
 * as one indented JSON object, replacing any older file.
 */
#include "tools/artgen/positions_file.h"

#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>

namespace artgen {
namespace {

// Whole numbers stay whole in the file ("x": 320, not 320.0).
nlohmann::ordered_json number(double v) {
    // The bound keeps the cast within long long; larger values, infinity and NaN stay doubles.
    if (std::floor(v) == v && std::fabs(v) < 1e9) return static_cast<long long>(v);
    return v;
}

} // namespace

void writePositions(const std::vector<Picture>& pictures, const std::filesystem::path& file) {
    std::map<std::string, const Picture*> sorted;
    // JPEGs are left out even when they have a position.
    for (const Picture& p : pictures)
        if (p.x && !p.jpeg) sorted[p.path] = &p;
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [path, p] : sorted) doc[path] = {{"x", number(*p->x)}, {"y", number(*p->y)}};
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << doc.dump(1) << "\n";
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

} // namespace artgen
