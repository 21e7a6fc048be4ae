// Download-once functions of the common library: fetch the file of an "http://" address into
// a base directory under the address's last path component, unless it is there already, then
// run the caller's action. Only "http://" addresses are fetched; any other runs the action at
// once. A name that cannot be a file of its own ("", ".", "..") is refused with a log line.
#pragma once
#include "engine/core/base_dir.h"

#include <functional>
#include <string>

namespace game {

using DownloadAction = std::function<void()>;

// A name that can be a file of its own in a base directory: not "", "." or "..", no separator.
bool isPlainFileName(const std::string& name);

// After a transport error nothing runs; a status other than 200 deletes the file and still
// runs the action (callers test for the file). Returns a function that cancels the download.
std::function<void()> checkDownload(const std::string& url, DownloadAction action,
                                    eng::BaseDir dir = eng::BaseDir::Temporary, const std::string& root = "");
// The same into subDir of dir, one download per address at a time: a second call for an
// address being fetched tries again every 500 ms.
void checkDownload2(const std::string& url, DownloadAction action, const std::string& subDir = "",
                    eng::BaseDir dir = eng::BaseDir::Documents, const std::string& root = "");
// getFileWithURL waits this long at most.
inline constexpr long kBlockingGetMs = 30000;
// Fetches an "http://" address into the temporary directory under its last path component and
// waits for it, returning that name; "" for any other address, a name that is not a plain file
// name, or a fetch that failed (an answer other than 200 leaves no file, so an error page never
// stands in for a picture). It holds up the frame while it waits.
std::string getFileWithURL(const std::string& url);
// A file of that name is present in the documents directory.
bool isDownlaodFile(const std::string& name);
// Fetches imageUrl into the temporary directory; nothing happens when it ends.
void imageDownload(const std::string& imageUrl);

} // namespace game
