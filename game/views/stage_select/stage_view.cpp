/*
 * Builds the card of one stage, with the stage's order as the key to everything on it: the picture
 * path, the group's name, the stamp lookup and the label text. Reading the stamp positions is a
 * separate step, so one parsed object can serve many cards. The picture has to be loaded and
 * shifted before the label is placed, because the label takes its position and width from it.
 */
#include "game/views/stage_select/stage_view.h"

#include "engine/display/display.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "game/app.h"
#include "game/models/stage.h"
#include "game/modu/positions.h"

#include <cstdio>
#include <iostream>

namespace game {

eng::Json StageView::loadStampPositions() {
    auto bytes = app().files().read(eng::BaseDir::Resource, kStampFile);
    if (!bytes) {
        std::cerr << kStampFile << ": " << bytes.message << "\n";
        return eng::Json::object();
    }
    try {
        eng::Json j = eng::Json::parse(bytes.value);
        // Well-formed JSON of another kind, such as an array, falls through to the empty object
        // without a log line. What comes back can therefore be searched by key on every return.
        if (j.is_object()) return j;
    } catch (const std::exception& e) {
        std::cerr << kStampFile << ": " << e.what() << "\n";
    }
    return eng::Json::object();
}

std::string StageView::picturePath(int order) { return "ui/stage_select/" + std::to_string(order) + ".png"; }

namespace {

void placeStamp(Stage& stage, const eng::Json& stamps, eng::Ref<eng::Group> card) {
    auto& a = app();
    auto stamp = newImage(card, a.settings.ImgDir + "ui/stage_select/stamp.png");
    auto it = stamps.find(std::to_string(stage.order));
    // An entry {"x": 320, "y": 400} puts the stamp at x 320, y 230 in the card. A missing
    // coordinate counts as 0 before the shift, so an absent y gives -170.
    if (it != stamps.end() && it->is_object()) {
        stamp->x = it->value("x", 0.0);
        stamp->y = it->value("y", 0.0) - StageView::kContentTop;
    }
    stamp->name = "stamp";
    // An uncleared stage gets its stamp too, only hidden.
    stamp->isVisible = stage.isCleared();
}

void placeLabel(Stage& stage, eng::Ref<eng::Image> picture, eng::Ref<eng::Group> card) {
    auto& a = app();
    char buf[256];
    std::snprintf(buf, sizeof buf, "%d. %s", stage.order, stage.getTitle().c_str());
    eng::TextOptions t;
    t.text = buf;
    t.x = picture->x;
    t.y = picture->y;
    t.width = picture->width() - 50;
    t.font = a.settings.NormalFont;
    t.fontSize = 26;
    t.align = eng::TextAlign::Center;
    auto& display = a.engine().display();
    // The size 1 by 1 is a placeholder: the text's extent is known only once the label exists, and
    // setSize then fits the backing to it.
    auto backing = display.newRect(card, picture->x, picture->y, 1, 1);
    auto label = display.newText(card, t);
    backing->setSize(label->width(), label->height());
    backing->setFillColor(0, 0, 0, 0.8);
    label->setFillColor(1, 1, 1);
    bool seen = a.buildFlags.isDebug && a.platform().info().isSimulator;
    backing->isVisible = label->isVisible = seen;
    backing->name = "debugBacking";
    label->name = "debugLabel";
}

} // namespace

eng::Ref<eng::Group> StageView::create(Stage& stage, const eng::Json& stamps, eng::Ref<eng::Group> parent) {
    auto card = app().engine().display().newGroup(parent);
    card->name = "card" + std::to_string(stage.order);
    auto picture = loadPositioned(picturePath(stage.order), card);
    picture->y -= kContentTop;
    double shade = stage.isUnlocked() ? 1 : 0.5;
    picture->setFillColor(shade, shade, shade);
    placeStamp(stage, stamps, card);
    placeLabel(stage, picture, card);
    return card;
}

} // namespace game
