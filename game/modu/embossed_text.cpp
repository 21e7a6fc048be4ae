/*
 * Creates two kinds of outlined text. One passes its options to the platform's embossed text and
 * then sets anchors, emboss colours and fill; the other stacks eight offset copies and a top copy
 * in one group, and its struct recolours the edges and the top separately.
 */
#include "game/modu/embossed_text.h"

#include "game/app.h"
#include "game/modu/positions.h"

namespace game {

eng::Ref<eng::Text> newBlackEmbossedText(const BlackEmbossedTextOptions& o) {
    eng::TextOptions t;
    t.text = o.text;
    t.x = o.x;
    t.y = o.y;
    t.width = o.width;
    t.font = o.font;
    t.fontSize = o.fontSize;
    t.align = o.align;
    auto& display = app().engine().display();
    eng::Ref<eng::Text> text = display.newEmbossedText(o.parent, t);
    if (!text) return text;
    if (o.anchorX) text->anchorX = *o.anchorX;
    if (o.anchorY) text->anchorY = *o.anchorY;
    text->emboss = o.embossColor;
    const eng::Color& c = o.textColor;
    text->setFillColor(c.r, c.g, c.b, c.a);
    // The text already exists when its picture fill fails, so it is removed before the error is
    // raised and does not stay on the display.
    if (o.gradation && !display.setFillPicture(*text, *o.gradation, eng::BaseDir::Resource)) {
        text->removeSelf();
        throwImageLoadError(*o.gradation);
    }
    return text;
}

EmbossedTextNeo newEmbossedTextNeo(const EmbossedTextNeoOptions& opt) {
    // With edgeSize 4 the straight copies sit 4 away and the diagonal ones 1.6 along both axes,
    // about 2.3 from the centre.
    const double e = opt.edgeSize, d = 0.4 * opt.edgeSize;
    const std::array<eng::Point, 8> offsets{{{-e, 0}, {e, 0}, {0, -e}, {0, e}, {-d, -d}, {d, -d}, {-d, d}, {d, d}}};
    EmbossedTextNeo out;
    out.group = app().engine().display().newGroup(opt.parent);
    auto copyAt = [&](double x, double y) {
        return newText(out.group, {.text = opt.text, .x = x, .y = y, .width = opt.width, .height = opt.height,
                                   .font = opt.font, .fontSize = opt.fontSize, .align = opt.align});
    };
    for (std::size_t i = 0; i < offsets.size(); ++i) out.edges[i] = copyAt(opt.x + offsets[i].x, opt.y + offsets[i].y);
    // Made last, so that it is drawn over the edges.
    out.top = copyAt(opt.x, opt.y);
    out.top->setFillColor(1, 1, 1);
    return out;
}

void EmbossedTextNeo::setFillColor(double r, double g, double b, double a) {
    if (top) top->setFillColor(r, g, b, a);
}

void EmbossedTextNeo::setEdgeColor(double r, double g, double b, double a) {
    for (auto& edge : edges)
        if (edge) edge->setFillColor(r, g, b, a);
}

} // namespace game
