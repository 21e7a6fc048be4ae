// Whole-file text input and output and folder functions of the common library. Every name is
// a checked relative path in a base directory (the documents directory when none is given).
// Writes are atomic and report failure; nothing here changes the process's working folder.
// Missing names ("") are programming errors and throw ScriptError with the library's texts.
#pragma once
#include "engine/core/base_dir.h"

#include <optional>
#include <string>

namespace game {

// The whole file; nothing when it is missing or cannot be read.
std::optional<std::string> readText(const std::string& name, eng::BaseDir dir = eng::BaseDir::Documents);
// Replaces the file. When the first try fails, makes the folders of the name (each run of
// ASCII letters and digits followed by "/") and tries once more. False (logged) on failure.
bool writeText(const std::string& name, const std::string& data, eng::BaseDir dir = eng::BaseDir::Documents);
// One level; the parent must exist. An existing folder or a failure changes nothing.
void createDirectory(const std::string& dirName, eng::BaseDir dir = eng::BaseDir::Documents);
bool existsDirectory(const std::string& dirName, eng::BaseDir dir = eng::BaseDir::Documents);
// The folder and everything in it (links removed, never followed); a missing folder is fine.
void deleteDirectory(const std::string& dirName, eng::BaseDir dir);
// Removes a file of the documents directory, in the sub-folder docSrc when given.
void deleteDocument(const std::string& docName, const std::optional<std::string>& docSrc = std::nullopt);
// Lists the folder's entries on the debug output.
void checkDirectory(const std::string& dirName, eng::BaseDir dir = eng::BaseDir::Documents);
// Every path under the folder, depth first, on the debug output.
void traverseDirectory(const std::string& dirName, eng::BaseDir dir);
void renameDocument(const std::string& oldName, const std::string& newName, eng::BaseDir dir = eng::BaseDir::Documents);
// Removes every file (and empty folder) directly inside the folder, in the same base directory.
void cleanDirectory(const std::string& dirName, eng::BaseDir dir = eng::BaseDir::Documents);
// Whether the file opens for reading; nothing when no name is given.
std::optional<bool> checkDocument(const std::string& docName, eng::BaseDir dir = eng::BaseDir::Documents);

} // namespace game
