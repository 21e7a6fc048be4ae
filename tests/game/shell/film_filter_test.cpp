/*
 * Checks when the film filter's pictures show and that touches pass through it. The tests replace
 * its chance function, then step the time and read which frame is visible.
 */
#include "shell_fixture.h"

#include <gtest/gtest.h>

using shelltest::Started;

namespace {
std::vector<bool> visible(const game::FilmFilter::Frames& f) {
    std::vector<bool> v;
    for (auto& p : f.pictures) v.push_back(p->isVisible);
    return v;
}
}  // namespace

TEST(FilmFilter, DustAndNoisePlayTwoFramesOf100msThenNothing) {
    Started s;
    auto& shell = s.start();
    auto& film = *shell.filter;
    EXPECT_EQ(visible(film.dust()), (std::vector<bool>{false, false}));
    int calls = 0;
    // Calls 0, 2, 4 give true and 1, 3, 5 false, which relies on dust being asked before noise in
    // each round.
    film.setChance([&calls] { return calls++ % 2 == 0; });  // dust every time, noise never
    s.host.advance(1000);
    EXPECT_EQ(visible(film.dust()), (std::vector<bool>{true, false}));
    EXPECT_EQ(visible(film.noise()), (std::vector<bool>{false, false}));
    s.host.advance(100);
    EXPECT_EQ(visible(film.dust()), (std::vector<bool>{false, true}));
    s.host.advance(100);
    EXPECT_EQ(visible(film.dust()), (std::vector<bool>{false, false}));
    film.setChance([] { return false; });
    // A full further round with the chance at false brings no picture.
    s.host.advance(1000);
    EXPECT_EQ(visible(film.dust()), (std::vector<bool>{false, false}));
}

TEST(FilmFilter, LetsTouchesThrough) {
    Started s;
    s.start();
    auto* probe = s.probe("scenes.probe");
    s.host.advance(400);
    s.composer().gotoScene("scenes.probe");
    s.host.advance(50);
    s.host.tap(320, 568);
    // The probe's rectangle lies under the filter, so the count shows the tap got through.
    EXPECT_EQ(probe->taps, 1);
}
