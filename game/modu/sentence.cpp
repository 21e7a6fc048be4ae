/*
 * Lays out a text character by character, invisible, and then reveals it one fade at a time. The
 * constructor builds the texts and loads the sounds; start begins a chain in which the end of each
 * fade starts the next character, and the last one calls finish. show cuts the chain short and
 * reaches the same finish, with isDisplay telling both paths that the sentence is done.
 */
#include "game/modu/sentence.h"

#include "engine/core/error_route.h"
#include "game/app.h"
#include "game/modu/positions.h"
#include "game/modu/utf8.h"
#include "game/modu/wrapped_calls.h"

namespace game {

Sentence::Sentence(const SentenceOptions& o)
    : fontSize_(o.fontSize), width_(o.width.value_or(Settings::W - 100)), lineGap_(o.height + o.contentHeight),
      time_(o.time), listener_(o.listener) {
    if (!o.text) throw eng::ScriptError("Error: options.text not found!");
    group_ = app().engine().display().newGroup(o.group ? o.group : o.parent);
    group_->x = o.x;
    group_->y = o.y;
    chars_ = split_into_utf8_bytes(*o.text);
    layOut(o.font);
    // channels_ and sounds_ get one entry per character, like texts_, so one index serves all of
    // them.
    channels_.assign(chars_.size(), 0);
    for (std::size_t i = 0; i < chars_.size(); ++i)
        sounds_.push_back(o.audioPath ? app().sound.loadSound(*o.audioPath) : std::nullopt);
}

void Sentence::layOut(const std::string& firstFont) {
    std::string font = firstFont;
    const eng::Text* prev = nullptr;
    for (const std::string& c : chars_) {
        double x = 0, y = 0;
        if (prev) {
            // Only the start of a character is tested. With width 100 and characters 40 wide, the
            // third starts at 80 and runs to 120; the fourth would start at 120 and wraps. For a
            // height of 30 and a line gap of 10 it lands 15 + 10 = 25 lower.
            x = prev->x + prev->width();
            y = prev->y;
            const bool wraps = x > width_;
            if (wraps || c == "\n") x = 0, y = prev->y + prev->height() / 2 + lineGap_;
            if (wraps) font = app().settings.NormalFont;
        }
        auto text = newText(group_, {.text = c, .x = x, .y = y, .font = font, .fontSize = fontSize_});
        text->anchorX = 0;
        text->anchorY = 0;
        text->alpha = 0;
        texts_.push_back(text);
        prev = text.get();
    }
}

void Sentence::start() {
    // With an empty text the listener runs inside newSentence, before the caller has the pointer.
    if (chars_.empty()) finish();
    else fadeIn(0);
}

void Sentence::fadeIn(std::size_t i) {
    // play counts characters from 1, i from 0.
    play(i + 1);
    // The fade holds the sentence, so it plays on after its maker lets go.
    fades_.push_back(wrapped::to(texts_[i], {.xScale = 1, .yScale = 1, .alpha = 1, .time = time_,
                                             .onComplete = [self = shared_from_this(), i](auto) {
                                                 if (self->isDisplay) return;
                                                 if (i + 1 < self->chars_.size()) self->fadeIn(i + 1);
                                                 else self->finish();
                                             }}));
}

void Sentence::finish() {
    // Set before the listener runs, so a listener that calls show returns at once instead of
    // finishing again.
    isDisplay = true;
    if (listener_) listener_();
}

void Sentence::play(std::size_t n) {
    if (n < 1 || n > sounds_.size() || !sounds_[n - 1]) return;
    channels_[n - 1] = app().platform().audio().play(*sounds_[n - 1]);
}

void Sentence::stop(std::size_t n) {
    if (n < 1 || n > channels_.size() || channels_[n - 1] <= 0) return;
    app().platform().audio().stop(channels_[n - 1]);
    channels_[n - 1] = 0;
}

void Sentence::show() {
    if (isDisplay) return;
    auto& tweens = app().engine().tweens();
    // Cancelled first, or a running fade could write its own alpha over the final values.
    for (auto h : fades_) tweens.cancel(h);
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (texts_[i]) {
            texts_[i]->alpha = 1;
            texts_[i]->xScale = texts_[i]->yScale = 1;
        }
        stop(i + 1);
    }
    finish();
}

void Sentence::setFillColor(double r, double g, double b, double a) {
    for (auto& t : texts_)
        if (t) t->setFillColor(r, g, b, a);
}

std::shared_ptr<Sentence> newSentence(const SentenceOptions& options) {
    // The sentence must be owned by a shared_ptr before start, since fadeIn calls
    // shared_from_this, which throws without an owner.
    auto sentence = std::make_shared<Sentence>(options);
    sentence->start();
    return sentence;
}

} // namespace game
