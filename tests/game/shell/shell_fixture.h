// A started app over the build's generated resources, and small probes of the display tree.
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/scene/scene.h"
#include "game/app.h"
#include "game/plugin/ads/ads.h"
#include "game/plugin/ads/interstitial.h"
#include "game/plugin/ads/webview_ads.h"
#include "game/shell/pausable.h"
#include "game/shell/shell.h"
#include "support/test_host.h"

#include <memory>
#include <string>
#include <vector>

namespace shelltest {

inline void collectImages(eng::DisplayObject* obj, const std::string& suffix, std::vector<eng::Image*>& out) {
    if (!obj || !obj->alive()) return;
    if (auto* img = dynamic_cast<eng::Image*>(obj)) {
        const std::string& p = img->path();
        if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(img);
    }
    if (auto* g = dynamic_cast<eng::Group*>(obj))
        for (auto* c : g->children()) collectImages(c, suffix, out);
}

inline std::vector<eng::Image*> images(eng::Engine& e, const std::string& suffix) {
    std::vector<eng::Image*> out;
    collectImages(e.root().get(), suffix, out);
    return out;
}

// A scene that counts its pauses and resumes and keeps the parameters of its shows.
class ProbeScene : public eng::Scene, public game::Pausable {
public:
    int pauses = 0, resumes = 0, taps = 0;
    std::vector<eng::SceneParams> shows;
    void pauseAnimation() override { ++pauses; }
    void resumeAnimation() override { ++resumes; }

protected:
    void create(const eng::SceneEvent&) override {
        auto r = game::app().engine().display().newRect(view(), 320, 568, 640, 1136);
        r->addTapListener([this](const eng::TapEvent&) {
            ++taps;
            return true;
        });
    }
    void show(const eng::SceneEvent& e) override {
        if (e.phase == "will") shows.push_back(e.params);
    }
};

// A started app over the real ad layer; adEvents records what the layer passes on.
struct Started {
    explicit Started(test::TestHostOptions o = {}, const std::string& platform = "linux") : host(withArt(o)) {
        host.platform().info().platform = platform;
        ads().addEventListener([this](const eng::Event& e) { adEvents.push_back(e); });
    }
    static test::TestHostOptions withArt(test::TestHostOptions o) {
        o.resources = test::buildResources();
        return o;
    }
    game::Shell& start() { return host.app().startUp(); }
    game::App& app() { return host.app(); }
    game::Ads& ads() { return host.app().ads(); }
    // Serves "interstitial" by the house interstitial, as a configuration answer would.
    void configureHouseInterstitial() {
        ads().applyConfiguration(
            R"({"ads":[{"type":"interstitial","service":"quiva","url":"http://127.0.0.1:9/house.html"}]})");
    }
    // The "interstitial" events of a phase the layer passed on.
    std::vector<const eng::Event*> interstitialEvents(const std::string& phase) const {
        std::vector<const eng::Event*> out;
        for (const auto& e : adEvents)
            if (e.name == "interstitial" && e["phase"] == phase) out.push_back(&e);
        return out;
    }
    eng::SceneManager& composer() { return host.app().composer(); }
    // Registers a probe scene under name and returns it once loaded.
    ProbeScene* probe(const std::string& name) {
        composer().registerScene(name, [] { return std::make_unique<ProbeScene>(); });
        return static_cast<ProbeScene*>(composer().loadScene(name));
    }

    test::TestHost host;
    std::vector<eng::Event> adEvents;
};

} // namespace shelltest
