// Button: a rectangle or rounded rectangle with a centred label that reacts to touches. It takes
// the touch at "began" (onPress, the "over" colours), follows it (the over colours only while
// the finger is on it) and at "ended" on the button calls onRelease. A cancelled touch (a
// scroll view that took the drag) just restores the default colours. onEvent hears every phase.
// A disabled button still covers what lies beneath it but does nothing.
// Not here: picture buttons (the game wraps pictures itself).
#pragma once
#include "engine/core/base_dir.h"
#include "engine/display/color.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/input/events.h"

#include <functional>
#include <optional>
#include <string>

namespace eng {

class Engine;
class Button;

struct ButtonEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;
    Ref<Button> target;
};

struct ButtonOptions {
    enum class Shape { Rect, RoundedRect };
    Shape shape = Shape::Rect;
    // Centre, unless left and top are given.
    double x = 0, y = 0;
    std::optional<double> left{}, top{};
    double width = 100, height = 40;
    double cornerRadius = 8;
    std::string label{};
    std::string font{};  // empty: the default font
    BaseDir fontBase = BaseDir::Resource;
    double fontSize = 14;
    Color labelColor{0, 0, 0, 1}, labelColorOver{0, 0, 0, 1};
    Color fillColor{1, 1, 1, 1}, fillColorOver{0.8, 0.8, 0.8, 1};
    Color strokeColor{0, 0, 0, 1}, strokeColorOver{0, 0, 0, 1};
    double strokeWidth = 0;
    bool isEnabled = true;
    std::function<void(const ButtonEvent&)> onPress{}, onRelease{}, onEvent{};
};

class Button : public Group {
public:
    static Ref<Button> create(Engine& engine, Ref<Group> parent, ButtonOptions options);

    Button(Engine& engine, ButtonOptions options);

    void setLabel(const std::string& text);
    std::string getLabel() const;
    // The fill by default and, when given, while pressed.
    void setFillColor(const Color& normal, std::optional<Color> over = {});
    void setEnabled(bool on) { opt_.isEnabled = on; }
    bool isEnabled() const { return opt_.isEnabled; }
    bool isPressed() const { return pressed_; }
    Ref<Rect> shape() const { return shape_; }
    Ref<Text> labelText() const { return label_; }

private:
    void build();
    bool onTouch(const TouchEvent& e);
    bool contains(double cx, double cy) const;
    void showOver(bool over);
    void call(const std::function<void(const ButtonEvent&)>& fn, const TouchEvent& e);

    Engine& engine_;
    ButtonOptions opt_;
    Ref<Rect> shape_;
    Ref<Text> label_;
    bool pressed_ = false;
};

} // namespace eng
