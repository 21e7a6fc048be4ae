/*
 * Keeps a small display tree in step with the open alerts, web views and web popup, and tests
 * presses against it. update() compares a text signature of what is open with the last one shown
 * and rebuilds the whole tree on a difference. Rebuilding also refills buttons_ and webRects_, the
 * hit areas that press() reads, so press() calls update() before it looks at them.
 */
#include "engine/host/native_panels.h"

#include "engine/display/transform.h"
#include "engine/render/letterbox.h"

#include <algorithm>
#include <sstream>

namespace eng {

namespace {

constexpr double kBoxWidth = 520;
constexpr double kInnerWidth = 460;
constexpr double kButtonHeight = 72;
constexpr double kGap = 24;

}  // namespace

NativePanels::NativePanels(Native& native, AssetInfo* assets)
    : native_(native), display_(reg_, nullptr, assets) {}

// Whatever should cause a redraw has to be in this text. The letters a, v and p keep the three
// kinds apart.
std::string NativePanels::signature() const {
    std::ostringstream s;
    for (const Alert& a : native_.alerts().open()) s << 'a' << a.id << ';';
    for (const WebView* v : native_.web().views())
        s << 'v' << v->id << ',' << v->x << ',' << v->y << ',' << v->width << ',' << v->height << ',' << v->alpha
          << ',' << v->isVisible << ',' << v->page.url << ';';
    if (const WebPopup* p = native_.web().webPopup())
        s << 'p' << p->x << ',' << p->y << ',' << p->width << ',' << p->height << ',' << p->page.url;
    return s.str();
}

void NativePanels::update() {
    std::string now = signature();
    if (now == shown_) return;
    shown_ = std::move(now);
    rebuild();
}

// Empties the root rather than replacing it, so the pointer a renderer holds to root() stays good.
// Web rectangles are added first and alerts last, which puts alerts on top; only the last alert
// records its buttons.
void NativePanels::rebuild() {
    Group& root = reg_.root();
    while (root.numChildren() > 0) reg_.remove(root.child(root.numChildren() - 1));
    reg_.freeDead();
    buttons_.clear();
    webRects_.clear();
    for (const WebView* v : native_.web().views())
        if (v->isVisible && v->alpha > 0) addWebRect(v->x, v->y, v->width, v->height, v->alpha, v->page.url);
    if (const WebPopup* p = native_.web().webPopup())
        addWebRect(p->x + p->width / 2, p->y + p->height / 2, p->width, p->height, 1, p->page.url);
    const auto& open = native_.alerts().open();
    for (std::size_t i = 0; i < open.size(); ++i) addAlert(open[i], i + 1 == open.size());
}

void NativePanels::addWebRect(double cx, double cy, double w, double h, double alpha, const std::string& url) {
    auto frame = display_.newRect({}, cx, cy, w, h);
    frame->setFillColor(0.93, 0.93, 0.96);
    frame->setStrokeColor(0.3, 0.3, 0.4);
    frame->strokeWidth = 4;
    frame->alpha = alpha;
    TextOptions o;
    o.text = url;
    // The label keeps 12 units free on either side, but is never narrower than 20, however small
    // the view.
    o.x = cx, o.y = cy, o.width = std::max(20.0, w - 24), o.fontSize = 22, o.align = TextAlign::Center;
    auto label = display_.newText({}, o);
    label->setFillColor(0.1, 0.1, 0.5);
    label->alpha = alpha;
    webRects_.push_back(contentBounds(*frame));
}

void NativePanels::addAlert(const Alert& a, bool top) {
    auto veil = display_.newRect({}, kContentWidth / 2, kContentHeight / 2, kContentWidth, kContentHeight);
    veil->setFillColor(0, 0, 0, 0.45);
    auto group = display_.newGroup();
    TextOptions title;
    title.text = a.title, title.width = kInnerWidth, title.fontSize = 32, title.align = TextAlign::Center;
    TextOptions message;
    message.text = a.message, message.width = kInnerWidth, message.fontSize = 26, message.align = TextAlign::Center;
    auto t = display_.newText(group, title);
    auto m = display_.newText(group, message);
    double titleH = a.title.empty() ? 0 : t->height();
    // With a title 40 high and a message 60 high: 24 + 40 + 12 + 60 + 24 + 72 + 24 = 256. An empty
    // title drops both its height and the half gap after it.
    double height = kGap + titleH + (titleH > 0 ? kGap / 2 : 0) + m->height() + kGap + kButtonHeight + kGap;
    double top_ = kContentHeight / 2 - height / 2;
    auto box = display_.newRoundedRect(group, kContentWidth / 2, kContentHeight / 2, kBoxWidth, height, 18);
    box->setFillColor(0.97, 0.97, 0.97);
    // The box can only be made once the texts are measured, so it is moved behind them afterwards.
    box->toBack();
    t->x = kContentWidth / 2, t->y = top_ + kGap + titleH / 2;
    t->setFillColor(0, 0, 0);
    m->x = kContentWidth / 2, m->y = top_ + kGap + titleH + (titleH > 0 ? kGap / 2 : 0) + m->height() / 2;
    m->setFillColor(0.15, 0.15, 0.15);
    int n = static_cast<int>(a.buttons.size());
    // Two buttons get (460 - 24) / 2 = 218 each, centred at 199 and 441. The max avoids dividing
    // by zero when an alert has no buttons.
    double bw = (kInnerWidth - kGap * (n - 1)) / std::max(1, n);
    double by = top_ + height - kGap - kButtonHeight / 2;
    for (int i = 0; i < n; ++i) {
        double bx = kContentWidth / 2 - kInnerWidth / 2 + bw / 2 + i * (bw + kGap);
        auto b = display_.newRoundedRect(group, bx, by, bw, kButtonHeight, 12);
        b->setFillColor(0.82, 0.86, 0.95);
        TextOptions o;
        o.text = a.buttons[static_cast<std::size_t>(i)], o.x = bx, o.y = by, o.fontSize = 26;
        display_.newText(group, o)->setFillColor(0.05, 0.15, 0.45);
        if (top) buttons_.push_back({a.id, i + 1, contentBounds(*b)});
    }
}

bool NativePanels::press(Point p) {
    update();
    if (!native_.alerts().open().empty()) {
        for (const Button& b : buttons_)
            if (b.box.contains(p)) {
                native_.alerts().press(b.alert, b.index);
                update();
                // The update may have rebuilt buttons_, which ends the life of b and of the loop's
                // iterators, so the loop must stop here.
                break;
            }
        return true;
    }
    return std::any_of(webRects_.begin(), webRects_.end(), [&](const Bounds& r) { return r.contains(p); });
}

} // namespace eng
