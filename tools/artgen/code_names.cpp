#include "tools/artgen/code_names.h"

#include <algorithm>
#include <fstream>
#include <regex>

#include "tools/artgen/skeleton_refs.h"

namespace fs = std::filesystem;

namespace artgen {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isComment(const std::string& line) {
    auto first = line.find_first_not_of(" \t");
    return first != std::string::npos && line.compare(first, 2, "//") == 0;
}

void scanFile(const fs::path& path, const std::string& shown, std::vector<CodeName>& out) {
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*\.(?:png|jpg|mp3))")re");
    std::ifstream in(path);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (isComment(line)) continue;
        for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
            std::string name = (*it)[1].str();
            // A bare extension or a dotted tail is only a suffix some code appends.
            if (name.empty() || name.front() == '.') continue;
            out.push_back({shown, n, name});
        }
    }
}

} // namespace

std::vector<CodeName> findCodeNames(const fs::path& root) {
    std::vector<fs::path> sources;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());
    std::vector<CodeName> out;
    for (const auto& p : sources) scanFile(p, fs::relative(p, root.parent_path()).generic_string(), out);
    return out;
}

std::set<std::string> plannedPaths(const Plan& plan, const fs::path& artDir) {
    std::set<std::string> paths;
    for (const auto& [path, folder] : plan.folders) {
        const std::string prefix = path.empty() ? "" : path + "/";
        for (const Picture& p : folder.pictures) paths.insert(prefix + p.path);
        for (const Sound& s : folder.sounds) paths.insert(prefix + s.path);
        for (const PlannedSkeleton& s : readSkeletons(folder, artDir))
            for (const std::string& file : s.outputs) paths.insert(prefix + file);
    }
    return paths;
}

std::vector<CodeName> unknownNames(const std::vector<CodeName>& names, const std::set<std::string>& paths) {
    std::vector<CodeName> unknown;
    for (const CodeName& n : names) {
        const std::string tail = n.name.front() == '/' ? n.name : "/" + n.name;
        bool known = paths.count(n.name) ||
                     std::any_of(paths.begin(), paths.end(), [&](const std::string& p) { return endsWith(p, tail); });
        if (!known) unknown.push_back(n);
    }
    return unknown;
}

} // namespace artgen
