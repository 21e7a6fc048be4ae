// `networkDownload` of the common library: a download into a base directory whose failure opens
// an error window with a reload button that tries again with the same arguments. One window at
// a time (a later failure replaces it).
#pragma once
#include "engine/core/base_dir.h"
#include "engine/net/http.h"

#include <string>

namespace game {

// The window's fade when its reload button is tapped; it goes and the download starts again.
inline constexpr double kErrorWindowFadeMs = 170;

// listener hears the answer when its status is 200; anything else opens the error window.
void networkDownload(const std::string& url, const std::string& method, eng::Http::Listener listener,
                     const eng::RequestOptions& params, const std::string& imageName, eng::BaseDir directory);

} // namespace game
