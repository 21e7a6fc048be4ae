#include "engine/core/error_route.h"
#include "game/models/phote.h"
#include "model_world.h"

#include <gtest/gtest.h>

using namespace models_test;

TEST(Phote, ListIsTheFileAsDecoded) {
    ModelWorld w;
    game::PhoteModel photos;
    EXPECT_THROW(photos.load(*w.services), eng::ScriptError);

    eng::Json content = {{"any", {1, 2, 3}}, {"form", "is not fixed"}};
    w.setResource("photess.json", content);
    photos.load(*w.services);
    EXPECT_EQ(photos.getList(), content);
    auto p = photos.create("p1");
    EXPECT_EQ(p->photeId, "p1");
}
