// The exit popup: asks whether to leave the game. The back key shows and hides it, every
// change of scene and every overlay hides it. While it is up the adverts are hidden; over the
// result overlay it also takes that overlay's "game_end" advert down and puts it back.
// Not here: the back key itself (the start-up installs it).
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"

namespace game {

class App;
class Ads;
class ShellPictures;

class ExitPopup {
public:
    // Made at the top level, invisible.
    ExitPopup(App& app, ShellPictures& pictures, Ads& ads);

    void show();
    // Gives the adverts back when the popup was shown; otherwise only makes sure it is hidden.
    void hide();
    bool isVisible() const { return group_ && group_->isVisible; }

    eng::Ref<eng::Group> group() const { return group_; }
    eng::Ref<eng::Image> bg, cancel, exit;

private:
    bool overResult() const;

    App& app_;
    Ads& ads_;
    eng::Ref<eng::Group> group_;
};

} // namespace game
