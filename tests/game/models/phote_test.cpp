/*
 * Checks that the photo list is handed over exactly as decoded, whatever its shape, that a load
 * without the file throws a ScriptError, and that the file in the build's resources loads as an
 * array.
 */
#include "engine/core/error_route.h"
#include "game/models/phote.h"
#include "model_world.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

using namespace models_test;

TEST(Phote, ListIsTheFileAsDecoded) {
    ModelWorld w;
    game::PhoteModel photos;
    // A new world has no photess.json yet, so this load finds nothing to read.
    EXPECT_THROW(photos.load(*w.services), eng::ScriptError);

    eng::Json content = {{"any", {1, 2, 3}}, {"form", "is not fixed"}};
    w.setResource("photess.json", content);
    photos.load(*w.services);
    EXPECT_EQ(photos.getList(), content);
    auto p = photos.create("p1");
    EXPECT_EQ(p->photeId, "p1");
}

// The game's own resources carry the file, so a load never throws in the real game.
TEST(Phote, TheShippedListLoads) {
    ModelWorld w;
    const auto shipped = test::buildResources() / "JSON/photess.json";
    ASSERT_TRUE(fs::exists(shipped));
    w.setResource("photess.json", eng::json::decode(readFile(shipped)));
    game::PhoteModel photos;
    ASSERT_NO_THROW(photos.load(*w.services));
    EXPECT_TRUE(photos.getList().is_array());
}
