// Icon: a row of copies of one picture (the stars of the end cards), refilled by reload(n).
// Each copy is centred on y 0; the first at x 0, each next one half the previous copy's width
// plus 12 plus contentWidth further right. The row is then placed at (x, y).
#pragma once
#include "engine/display/group.h"

#include <string>

namespace game {

struct IconOptions {
    eng::Ref<eng::Group> parent{};
    std::string image{};  // path of the picture, image folder included
    int num = 0;
    double x = 0, y = 0;
    double contentWidth = 0;
};

class Icon {
public:
    static Icon newImage(IconOptions options);

    eng::Ref<eng::Group> group() const { return group_; }
    eng::Ref<eng::Group> row() const { return inner_; }
    void reload(int num);

private:
    IconOptions opt_;
    eng::Ref<eng::Group> group_, inner_;
};

} // namespace game
