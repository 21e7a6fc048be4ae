/*
 * Fetches files into a base directory under the last component of their address. checkDownload and
 * checkDownload2 first sort out other addresses, unusable names and files already present, then
 * start a request whose listener handles the result and runs the action. checkDownload2 also
 * records addresses in ModuState, so a later call for a recorded one reschedules itself instead of
 * starting a second request. getFileWithURL blocks instead and writes the response itself.
 */
#include "game/modu/download.h"

#include "engine/core/error_route.h"
#include "engine/net/blocking_get.h"
#include "game/app.h"
#include "game/modu/debug_print.h"
#include "game/modu/string_functions.h"
#include "game/modu/timer_additions.h"

#include <algorithm>
#include <iostream>
#include <memory>

namespace game {

namespace {

std::string join(const std::string& subDir, const std::string& name) {
    return subDir.empty() ? name : subDir + "/" + name;
}

} // namespace

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

std::function<void()> checkDownload(const std::string& url, DownloadAction action, eng::BaseDir dir,
                                    const std::string& root) {
    auto& a = app();
    const std::string name = basename(url);
    auto run = [action] {
        if (action) action();
    };
    if (!startsWith(url, "http://")) {
        run();
        // No request was started, so there is nothing to cancel; callers still get a function they
        // can call.
        return [] {};
    }
    if (!isPlainFileName(name)) {
        std::cerr << "checkDownload: no file name in " << url << '\n';
        run();
        return [] {};
    }
    if (a.files().exists(dir, name)) {
        run();
        return [] {};
    }
    eng::Http& http = a.http();
    eng::Files& files = a.files();
    auto handle = http.download(url, "GET", dir, root + name, {}, [&files, dir, name, run](const eng::NetworkEvent& e) {
        if (e.phase != "ended" || e.isError) return;
        if (e.status != 200) files.removeFile(dir, name);
        run();
    });
    // http is captured by reference, so the returned function must not be called after the app's
    // Http object is gone.
    return [&http, handle] { http.cancel(handle); };
}

namespace {
std::vector<std::string>& registered() { return app().modu.downloadUrls; }
} // namespace

void checkDownload2(const std::string& url, DownloadAction action, const std::string& subDir, eng::BaseDir dir,
                    const std::string& root) {
    if (url.empty()) throw eng::ScriptError("ERROR : not found url!");
    auto& list = registered();
    // Has to be worked out before the push; afterwards the address would always be found and no
    // call would start the download.
    const bool mine = std::find(list.begin(), list.end(), url) == list.end();
    if (mine) list.push_back(url);
    auto run = [action] {
        if (action) action();
    };
    const std::string name = basename(url);
    if (!startsWith(url, "http://") || !isPlainFileName(name)) {
        run();
        return;
    }
    const std::string file = join(subDir, name);
    auto& a = app();
    if (a.files().exists(dir, file)) {
        run();
        return;
    }
    if (!mine) {
        // The capture copies the arguments, since the references may be dangling when the timer
        // fires. The retry passes through all the checks again: it runs the action if the file is
        // there by then, or starts the download itself if the entry has been erased, as after a
        // 404.
        timer::performWithDelay(500, [=](const eng::TimerEvent&) { checkDownload2(url, action, subDir, dir, root); });
        return;
    }
    eng::Files& files = a.files();
    a.http().download(url, "GET", dir, root + file, {}, [&files, dir, file, url, run](const eng::NetworkEvent& e) {
        if (e.phase != "ended" || e.isError) return;
        // Erased before run, so that after a failed status the action can itself call
        // checkDownload2 for this address and get a new request.
        std::erase(registered(), url);
        if (e.status != 200) files.removeFile(dir, file);
        run();
    });
}

std::string getFileWithURL(const std::string& url) {
    if (!startsWith(url, "http://")) return "";
    const std::string name = basename(url);
    if (!isPlainFileName(name)) {
        std::cerr << "getFileWithURL: no file name in " << url << '\n';
        return "";
    }
    auto& files = app().files();
    const eng::NetworkEvent e = eng::blockingGet(url, kBlockingGetMs);
    if (e.isError || e.status != 200) {
        std::cerr << "getFileWithURL: " << url << ": " << (e.isError ? e.errorMessage : "status " + std::to_string(e.status))
                  << '\n';
        // Also removes a file left under this name by an earlier successful fetch.
        files.removeFile(eng::BaseDir::Temporary, name);
        return "";
    }
    if (auto written = files.write(eng::BaseDir::Temporary, name, e.response); !written) {
        std::cerr << "getFileWithURL: " << written.message << '\n';
        return "";
    }
    return name;
}

bool isDownlaodFile(const std::string& name) { return app().files().exists(eng::BaseDir::Documents, name); }

void imageDownload(const std::string& imageUrl) {
    const std::string name = basename(imageUrl);
    if (!isPlainFileName(name)) return;
    app().http().download(imageUrl, "GET", eng::BaseDir::Temporary, name, {}, [](const eng::NetworkEvent&) {});
}

} // namespace game
