/*
 * Checks how a server address turns into settings paths, that the global app exists just as long
 * as a test host does, and that pictures load from files written into the host's resource folder.
 */
#include "support/test_host.h"

#include <gtest/gtest.h>

TEST(App, ServerPathsDeriveFromTheAddress) {
    auto s = game::Settings::withServer("http://127.0.0.1:5000");
    EXPECT_EQ(s.urlBase, "http://127.0.0.1:5000/zarto/pell_ridge/");
    EXPECT_EQ(s.resourcesUrl, "http://127.0.0.1:5000/zarto/pell_ridge/resources/prod/");
    // A slash at the end of the address is not doubled, and an empty address gives an empty base
    // instead of a bare path.
    EXPECT_EQ(game::Settings::withServer("http://h/", true).urlBase, "http://h/zarto/debug/pell_ridge/");
    EXPECT_EQ(game::Settings::withServer("").urlBase, "");
}

TEST(App, CurrentAppFollowsItsLifetime) {
    EXPECT_FALSE(game::hasApp());
    {
        test::TestHost host;
        EXPECT_EQ(&game::app(), &host.app());
        host.advance(100);
        // advance() counts in milliseconds and the clock in microseconds: 100 * 1000 = 100000.
        EXPECT_EQ(host.clock().now(), 100000);
    }
    EXPECT_FALSE(game::hasApp());
    EXPECT_THROW(game::app(), std::logic_error);
}

TEST(App, PicturesResolveThroughTheTestResourceFolder) {
    test::TestHost host;
    // A 3 x 2 PNG header is all the built-in measure needs.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0};
    // The length is passed because the header holds zero bytes, where a plain C string would end.
    host.writeResource("images/a.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
    auto img = host.engine().display().newImage({}, "images/a.png");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 3);
    EXPECT_FALSE(host.engine().display().newImage({}, "images/missing.png"));
}
