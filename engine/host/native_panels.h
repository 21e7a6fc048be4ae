// The native side drawn as panels above the content: each open alert as a box with its title,
// message and buttons over a dimmed screen, each web view and the web popup as a framed
// rectangle showing its address. The panels are a display tree of their own (not the game's),
// rebuilt only when what is open changes; the renderer draws it after the content. A press
// on an alert's button answers that alert; while an alert is open it takes every press, and
// a web rectangle takes the presses that fall on it, as a real one would.
#pragma once
#include "engine/core/registry.h"
#include "engine/display/display.h"
#include "engine/native/native.h"

#include <string>
#include <vector>

namespace eng {

class AssetInfo;

class NativePanels {
public:
    NativePanels(Native& native, AssetInfo* assets);

    // Brings the panels up to date with what is open.
    void update();
    const Group& root() const { return reg_.root(); }
    // A press at a content point; true when a panel took it.
    bool press(Point p);

    // The buttons of the top alert, in content coordinates (for tests and the driver).
    struct Button {
        AlertId alert = 0;
        int index = 0;  // from 1
        Bounds box;
    };
    const std::vector<Button>& buttons() const { return buttons_; }

private:
    std::string signature() const;
    void rebuild();
    void addWebRect(double cx, double cy, double w, double h, double alpha, const std::string& url);
    void addAlert(const Alert& a, bool top);

    Native& native_;
    Registry reg_;
    Display display_;
    std::string shown_;
    std::vector<Button> buttons_;
    std::vector<Bounds> webRects_;
};

} // namespace eng
