// Numbers drawn with one picture per character: the digit pictures of a style lie in one folder,
// each named after its character with ".png" ("7.png", "-.png"). A number group holds an inner
// group of those pictures side by side, centred on the group's origin.
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

namespace number {

// What `newImage` reads: the parent group, the number, the folder, the place and the spacing.
struct NumberImageOptions {
    eng::Ref<eng::Group> parent{};
    double number = 0;
    std::string folder{};
    std::optional<double> x{}, y{};
    double spacing = 0;  // between neighbouring pictures
};

// A number group (`dir` and `_width` as the module keeps them).
class NumberImage {
public:
    NumberImage(eng::Ref<eng::Group> group, std::string dir, double spacing);

    // Redraws the group with that number.
    void text(double value);

    eng::Ref<eng::Group> group() const { return group_; }
    eng::Ref<eng::Group> inner() const { return inner_; }
    const std::string& dir() const { return dir_; }
    double width() const { return width_; }

private:
    eng::Ref<eng::Group> group_;
    eng::Ref<eng::Group> inner_;
    std::string dir_;
    double width_;
};

// The number group, inserted into parent when given and placed at x, y when given. A character
// without its picture is the picture constructor's load error.
std::shared_ptr<NumberImage> newImage(const NumberImageOptions& options);

} // namespace number

} // namespace game
