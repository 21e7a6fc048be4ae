/*
 * Draws one ending as a group of pictures and labels placed by fixed offsets from a centre point.
 * Creation order is drawing order: the secret picture goes over the thumbnail, and the frame over
 * both. The lock state is read once, when the card is made, and is not followed afterwards.
 */
#include "game/views/end_card.h"

#include "engine/display/text.h"
#include "game/app.h"
#include "game/models/ending.h"
#include "game/modu/positions.h"
#include "game/views/stage_select/icon.h"

namespace game {

double EndCard::starOffset(int rarity) {
    if (rarity <= 1) return 35;
    if (rarity == 2) return 25;
    return 17;
}

eng::Ref<eng::Group> EndCard::create(eng::Ref<eng::Group> parent, const Ending& ending, std::optional<double> px,
                                     std::optional<double> py) {
    auto& a = app();
    const auto& s = a.settings;
    const double x = px.value_or(s.CENTER_X), y = py.value_or(s.CENTER_Y);
    const std::string dir = s.ImgDir + "ui/collection/";
    auto card = a.engine().display().newGroup(parent);
    card->name = "endCard" + std::to_string(ending.order);

    auto thumbnail = newImage(card, dir + "thumbnail/" + ending.getUniqId() + ".png", x, y);
    thumbnail->name = "thumbnail";
    auto secret = newImage(card, dir + "secret.png", x + 2, y - 3);
    secret->name = "secret";
    // The thumbnail takes the secret picture's size, so that picture can cover it whatever the
    // size of its own file.
    thumbnail->setSize(secret->width(), secret->height());
    secret->isVisible = !ending.isUnlocked();
    newImage(card, dir + "frame.png", x, y)->name = "frame";
    auto under = newImage(card, dir + "frameunder.png", x, y + 100);
    under->name = "frameunder";

    eng::TextOptions t;
    t.text = "No." + std::to_string(ending.order);
    // With the left anchor set below, the text starts 70 left of the label's centre and grows to
    // the right, so No.7 and No.12 begin at the same place.
    t.x = under->x - 70;
    t.y = under->y;
    t.font = s.NormalFont;
    t.fontSize = 20;
    auto number = newText(card, t);
    number->anchorX = 0;  // placed by its left edge
    number->name = "number";

    // An ending without a rarity gets one star, and with it the offset 35.
    const int rarity = ending.endingData.value("rarity", 1);
    IconOptions stars;
    stars.parent = card;
    stars.image = dir + "star.png";
    stars.num = rarity;
    stars.x = under->x + starOffset(rarity);
    stars.y = under->y;
    Icon::newImage(stars).group()->name = "stars";
    return card;
}

} // namespace game
