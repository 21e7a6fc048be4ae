// A headless host over a temporary folder (resources and data), with the real font.
#pragma once
#include "engine/host/headless_host.h"
#include "engine/render/test_pictures.h"

#include <memory>

namespace host_test {

// The folder is declared before the host, so it is made first and removed last, after the host
// that uses it is gone.
struct Headless {
    render_test::TempFolder dir;
    std::unique_ptr<eng::HeadlessHost> host;

    Headless() {
        eng::HostOptions o;
        o.roots = eng::FileRoots::under(dir.path() / "data", dir.path() / "res");
        // Tests write their pictures here, so the folder has to exist before the first one does.
        std::filesystem::create_directories(o.roots.resource);
        o.defaultFont = render_test::kFont;
        o.print = [](const std::string&) {};
        host = std::make_unique<eng::HeadlessHost>(std::move(o));
    }
    eng::Engine& engine() { return host->engine(); }
    eng::Display& display() { return host->engine().display(); }
    std::filesystem::path resource(const std::string& rel) const { return dir.path() / "res" / rel; }
};

} // namespace host_test
