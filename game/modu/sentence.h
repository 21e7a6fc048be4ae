// Letter-by-letter sentences of the common library (`newSentence`), which the game itself never
// calls: a group of one text object per UTF-8 character, each anchored at its top-left corner,
// that fade in one after another, each with its own sound when an audio file is given.
// Layout: each character starts where the previous one ends; one that would start beyond width,
// and a "\n", start a new line at x 0 and at the previous character's y plus half its height
// plus height plus contentHeight. After a wrap at the width (not after a "\n") the characters
// are drawn in NormalFont.
#pragma once
#include "engine/anim/tweens.h"
#include "engine/audio/audio.h"
#include "engine/display/group.h"
#include "engine/display/text.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct SentenceOptions {
    std::optional<std::string> text{};  // required
    eng::Ref<eng::Group> group{};       // or parent
    eng::Ref<eng::Group> parent{};
    double x = 0, y = 0;
    std::optional<double> width{};  // default _W - 100
    double height = 0;
    std::string font{};
    double fontSize = 24;
    double time = 100;  // ms per character
    double contentHeight = 0;
    std::function<void()> listener{};
    std::optional<std::string> audioPath{};  // a sound (resource directory) for every character
};

class Sentence : public std::enable_shared_from_this<Sentence> {
public:
    explicit Sentence(const SentenceOptions& options);
    // Starts the first character's fade (separate, so the fades can keep the sentence alive).
    void start();

    // The n-th character's sound (from 1); out of range or without a sound does nothing.
    void play(std::size_t n);
    void stop(std::size_t n);
    // Unless already displayed: every character at once, their fades cancelled and sounds
    // stopped, then displayed as at the end of the last fade.
    void show();
    void setFillColor(double r, double g, double b, double a = 1);

    bool isDisplay = false;
    eng::Ref<eng::Group> group() const { return group_; }
    const std::vector<std::string>& characters() const { return chars_; }
    const std::vector<eng::Ref<eng::Text>>& texts() const { return texts_; }
    const std::vector<int>& channels() const { return channels_; }

private:
    void layOut(const std::string& firstFont);
    void fadeIn(std::size_t i);
    void finish();

    eng::Ref<eng::Group> group_;
    double fontSize_;
    double width_;
    double lineGap_;  // height + contentHeight
    double time_;
    std::function<void()> listener_;
    std::vector<std::string> chars_;
    std::vector<eng::Ref<eng::Text>> texts_;
    std::vector<std::optional<eng::SoundHandle>> sounds_;
    std::vector<int> channels_;  // 0: not playing
    std::vector<eng::TweenHandle> fades_;
};

// No text is the ScriptError "Error: options.text not found!".
std::shared_ptr<Sentence> newSentence(const SentenceOptions& options);

} // namespace game
