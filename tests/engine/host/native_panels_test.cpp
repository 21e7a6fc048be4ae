// Native panels drawn into a screenshot: an alert box over a dimmed screen, a web view frame
// where the app placed it; presses inside a web view are taken, outside are not.
#include "engine/host/host_fixture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

using namespace eng;

namespace {

Pixel readPixel(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    SDL_memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
               s->format->BytesPerPixel);
    Pixel p;
    SDL_GetRGBA(v, s->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

}  // namespace

TEST(NativePanels, AlertAndWebViewShowInTheScreenshot) {
    host_test::Headless h;
    auto back = h.display().newRect({}, 320, 568, 640, 1136);
    back->setFillColor(0, 0, 1);
    Native& n = h.host->native();
    WebViewId v = n.web().create(320, 150, 400, 100);
    n.web().request(v, "http://127.0.0.1/ad.html");
    n.alerts().show("お知らせ", "通信に失敗しました", {"OK"});
    auto file = h.dir.path() / "panels.png";
    ASSERT_TRUE(h.host->screenshot(file));
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr);
    Pixel veiled = readPixel(s, 20, 1100), box = readPixel(s, 320 - 250, 568), web = readPixel(s, 130, 110);
    SDL_FreeSurface(s);
    EXPECT_LT(veiled.b, 200);  // blue dimmed by the alert's veil
    EXPECT_GT(veiled.b, 60);
    EXPECT_GT(box.r, 200);  // the light alert box at the centre
    EXPECT_GT(box.g, 200);
    EXPECT_GT(web.r, 100);  // the web view's light frame, veiled too
}

TEST(NativePanels, PressesGoToAlertsFirstThenWebViews) {
    host_test::Headless h;
    Native& n = h.host->native();
    NativePanels& p = h.host->panels();
    WebViewId v = n.web().create(320, 150, 400, 100);
    EXPECT_TRUE(p.press({320, 150}));
    EXPECT_FALSE(p.press({320, 600}));
    n.web().get(v)->isVisible = false;
    EXPECT_FALSE(p.press({320, 150}));
    int heard = -1;
    n.alerts().show("", "a", {"一", "二", "三"}, [&](const AlertEvent& e) { heard = e.index; });
    EXPECT_TRUE(p.press({5, 5}));  // modal: taken, nothing pressed
    EXPECT_EQ(heard, -1);
    ASSERT_EQ(p.buttons().size(), 3u);
    const Bounds& third = p.buttons()[2].box;
    EXPECT_TRUE(p.press({(third.xMin + third.xMax) / 2, (third.yMin + third.yMax) / 2}));
    EXPECT_EQ(heard, 3);
    EXPECT_TRUE(p.buttons().empty());
    EXPECT_FALSE(p.press({320, 600}));
}
