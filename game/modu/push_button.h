// Buttons that show a pushed look while touched (the library's `btn`): a rounded rectangle with
// a text label, a picture with an invisible hit area, and a picture whose own listeners bring the
// pushed look with them. Colours are given on the 0-255 scale ({r, g, b[, a]}, a missing alpha
// is 255). Places: a rectangle button's group has the rectangle's top-left corner at its origin,
// so its label sits at half the rectangle's size; a picture button's hit area lies 10 out from
// the picture on every side. The game itself never loads the module.
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game::btn {

using Color255 = std::vector<double>;  // {r, g, b[, a]}, each 0-255
using Action = std::function<void()>;

// A rectangle given by any of its values; a missing one is the button's own.
struct Area {
    std::optional<double> x{}, y{}, width{}, height{};
};

struct RectOptions {
    double x = 0, y = 0;
    std::string str = "ボタン１";
    std::string font{};  // the default font
    double fontSize = 18;
    std::optional<Color255> fontColor{};
    std::optional<Area> strLine{};  // the label's place; with width and height a text box
    std::string strPoint{};         // "center": the label's x at the rectangle's centre
    std::optional<double> width{}, height{};
    double rounded = 0;
    std::optional<Color255> color{};
    std::optional<Color255> pushedColor{};
    std::optional<Color255> pushedFontColor{};
    std::optional<Color255> colorStroke{};
    std::optional<Color255> edgeColor{};
    bool edge = true;
    std::optional<Color255> shadowColor{};
    std::optional<Area> filter{};  // a hit area that takes the touches and taps instead
    Action action{};
    eng::Ref<eng::Group> group{};
};

// A rectangle button: its group, and the parts tests and callers reach.
struct RectButton {
    eng::Ref<eng::Group> group;
    eng::Ref<eng::RoundedRect> rect;
    eng::Ref<eng::Text> label;
    eng::Ref<eng::Rect> hitArea;  // the filter, when given
};
RectButton newRect(const RectOptions& option);

struct PushImageOptions {
    std::string image;
    eng::BaseDir dir = eng::BaseDir::Resource;
    double x = 0, y = 0;
    std::optional<std::pair<double, double>> imageScale{};
    int horizontal = 0;  // 1 mirrors the picture
    std::optional<double> focusX{}, focusY{};  // the picture's place instead of x, y
    std::optional<std::string> str{};
    std::optional<std::string> font{};  // NormalFont
    double fontSize = 25;
    std::optional<double> strX{}, strY{};
    std::optional<Color255> fontColor{};
    std::optional<Area> fillter{};  // read before filter
    std::optional<Area> filter{};
    Action action{};
    eng::Ref<eng::Group> group{};
};

struct PushImageButton {
    eng::Ref<eng::Group> group;
    eng::Ref<eng::Image> picture;
    eng::Ref<eng::Text> label;
    eng::Ref<eng::Rect> hitArea;
};
PushImageButton newPushImage(const PushImageOptions& option);

struct ImageOptions {
    std::string image;
    double x = 0, y = 0;
    eng::Ref<eng::Group> group{};
};

// A picture whose tap and touch listeners, when added here, bring the pushed look (a little
// smaller and greyed while touched).
class PushableImage {
public:
    explicit PushableImage(eng::Ref<eng::Image> picture) : picture_(picture) {}
    eng::Ref<eng::Image> picture() const { return picture_; }
    void addTapListener(eng::TapListener fn);
    void addTouchListener(eng::TouchListener fn);

private:
    void addPushedLook();
    eng::Ref<eng::Image> picture_;
    bool pushedLook_ = false;
};
PushableImage newImage(const ImageOptions& opt);

// The engine's colour of a 0-255 colour; a missing alpha is opaque.
eng::Color fromColor255(const Color255& c);

} // namespace game::btn
