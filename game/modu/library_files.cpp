/*
 * Reads, writes, lists and removes files and folders through the app's file service, each call
 * pairing a base directory with a path relative to it. The folder functions share two steps: an
 * empty name throws before the service is asked for anything, and trailing slashes are cut off
 * before the name is used. A failed operation is returned, printed or passed over rather than
 * thrown. Writing goes straight to the file and builds folders only after a failure, using the
 * same createDirectory that callers use.
 */
#include "game/modu/library_files.h"

#include "engine/core/error_route.h"
#include "game/app.h"
#include "game/modu/debug_print.h"

#include <cctype>
#include <iostream>

namespace game {

namespace {

eng::Files& files() { return app().files(); }

void requireDirName(const std::string& name) {
    if (name.empty()) throw eng::ScriptError("Error!: dirName is nil value");
}

bool isAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The folders that the name's letters-and-digits runs before each "/" make: "a/b/c" -> a/, a/b/.
void makeFoldersOf(const std::string& name, eng::BaseDir dir) {
    // Grows by one folder per slash, so a parent is always requested before its child;
    // createDirectory makes a single level and could not build "a/b" in one go.
    std::string running;
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '/') {
            // An empty run makes no folder: in "a//b" the second slash finds i equal to runStart,
            // so only "a/" is requested.
            if (i > runStart) {
                running += name.substr(runStart, i - runStart) + "/";
                createDirectory(running, dir);
            }
            runStart = i + 1;
        } else if (!isAsciiAlnum(name[i])) {
            runStart = i + 1;
        }
    }
}

// Stops at one character, so "a//" becomes "a" while a lone "/" stays as it is instead of turning
// into an empty name.
std::string withoutSlash(std::string name) {
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    return name;
}

} // namespace

std::optional<std::string> readText(const std::string& name, eng::BaseDir dir) {
    auto r = files().read(dir, name);
    if (!r) return std::nullopt;
    return std::move(r.value);
}

bool writeText(const std::string& name, const std::string& data, eng::BaseDir dir) {
    // The first failure is not logged, because a missing folder is an expected cause; only the
    // result of the second try counts.
    if (files().write(dir, name, data)) return true;
    makeFoldersOf(name, dir);
    auto second = files().write(dir, name, data);
    if (!second) std::cerr << "writeText: cannot write " << name << ": " << second.message << '\n';
    return second.ok;
}

void createDirectory(const std::string& dirName, eng::BaseDir dir) {
    requireDirName(dirName);
    const std::string name = withoutSlash(dirName);
    if (files().folderExists(dir, name)) return;
    // The result is dropped, so callers that need the folder must notice its absence later, as
    // writeText does through its second write.
    files().makeFolder(dir, name);
}

bool existsDirectory(const std::string& dirName, eng::BaseDir dir) {
    requireDirName(dirName);
    return files().folderExists(dir, withoutSlash(dirName));
}

void deleteDirectory(const std::string& dirName, eng::BaseDir dir) {
    requireDirName(dirName);
    auto s = files().removeTree(dir, withoutSlash(dirName));
    if (!s) print({"deleteDirectory: " + s.message});
}

void deleteDocument(const std::string& docName, const std::optional<std::string>& docSrc) {
    if (docName.empty()) throw eng::ScriptError("Error!: docName is nil value");
    // With docSrc "a" and docName "b.txt" the path is "a/b.txt".
    const std::string name = docSrc ? *docSrc + "/" + docName : docName;
    const bool isFile = files().exists(eng::BaseDir::Documents, name);
    // The file check picks which removal runs, and when neither a file nor a folder has the name,
    // the && stops before either removal is tried.
    const bool removed = (isFile || files().folderExists(eng::BaseDir::Documents, name)) &&
                         (isFile ? files().removeFile(eng::BaseDir::Documents, name)
                                 : files().removeEmptyFolder(eng::BaseDir::Documents, name))
                             .ok;
    print({removed ? "deleteDocument: file removed" : "deleteDocument: file does not exist"});
}

void checkDirectory(const std::string& dirName, eng::BaseDir dir) {
    requireDirName(dirName);
    auto entries = files().list(dir, withoutSlash(dirName));
    if (!entries) {
        print({"checkDirectory: " + entries.message});
        return;
    }
    for (const auto& e : entries.value) print({"Found file: " + e});
}

void traverseDirectory(const std::string& dirName, eng::BaseDir dir) {
    requireDirName(dirName);
    const std::string name = withoutSlash(dirName);
    if (!files().folderExists(dir, name)) return;
    print({name});
    auto entries = files().list(dir, name);
    if (!entries) return;
    for (const auto& e : entries.value) {
        // Entries are joined to the folder's path, so both the recursion and the printed lines
        // carry paths relative to the base directory. A sub-folder's own line is printed by the
        // recursive call, ahead of its contents.
        const std::string path = name + "/" + e;
        if (files().folderExists(dir, path))
            traverseDirectory(path, dir);
        else
            print({path});
    }
}

void renameDocument(const std::string& oldName, const std::string& newName, eng::BaseDir dir) {
    auto s = files().move(dir, oldName, dir, newName);
    print({s ? std::string("file renamed") : "file not renamed " + s.message});
}

void cleanDirectory(const std::string& dirName, eng::BaseDir dir) {
    requireDirName(dirName);
    const std::string name = withoutSlash(dirName);
    // The entries are collected before the first removal, so the loop walks a finished list and
    // not a folder that is changing.
    auto entries = files().list(dir, name);
    if (!entries) {
        print({"doc_path does not exist"});
        return;
    }
    for (const auto& e : entries.value) {
        print({"Found file: " + e});
        const std::string path = name + "/" + e;
        if (files().exists(dir, path))
            files().removeFile(dir, path);
        else
            files().removeEmptyFolder(dir, path);  // a folder with content stays
    }
}

// Unlike the folder functions, an empty name is printed and not thrown. Callers must tell three
// results apart: an optional that holds false still tests as true, so look at its value and not
// just at the optional.
std::optional<bool> checkDocument(const std::string& docName, eng::BaseDir dir) {
    if (docName.empty()) {
        print({"docName is nil value!!"});
        return std::nullopt;
    }
    return files().exists(dir, docName);
}

} // namespace game
