// The stage layer of the street: the picture groups, the heroine's flags and look-around, the
// shadows, the street's loops, the zooms, the fade cover, the fixed drop areas and the items;
// the parade lives in it. Play starts with `show`.
// Not here: the parade's walkers (parade), what taps, drops and scenes do (street_scenes,
// walker_scenes), the endings.
#pragma once
#include "engine/audio/audio.h"
#include "engine/display/group.h"
#include "game/stages/halloween/street_art.h"
#include "game/stages/kit/drop_table.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game::halloween {

class HalloweenScene;
class Parade;

// The heroine's flags (once true, true until the scene goes), the pumpkin's and the garlic's.
struct Flags {
    bool isWitch = false;
    bool metWolfMan = false;
    bool hasJujika = false;
    bool hasRousoku = false;
    bool hasMacci = false;
    bool hasKey = false;
    bool hasAx = false;
    bool isBroken = false;  // the pumpkin
    bool canGet = false;    // the garlic
};

class StageLayer {
public:
    static constexpr double kZoomX = 280, kZoomY = 822, kZoomScale = 1.5, kZoomOutTime = 500;

    StageLayer(HalloweenScene& scene, StageVisit& visit, eng::Ref<eng::Group> layer);
    ~StageLayer();

    // Play: the music, the street's loops, the look-around, the parade.
    void show();
    void stop();
    void showEnding(int n);
    // A skip's own part of ending n; the end of ending n (its result and unlock).
    void cutEnding(int n);
    void completeEnding(int n);

    // The heroine's look-around.
    void kyorokyoro();
    void stopKyorokyoro();
    // The parade: its spawner paused and its layer hidden, or the other way round.
    void hideWalkingCharaLayer();
    void showWalkingCharaLayer();
    // A scene's start (look-around off, taps blocked, parade hidden) and its end.
    void startScene();
    void endScene();

    void zoomIn(double x = kZoomX, double y = kZoomY);
    void zoomOut(std::function<void()> onComplete = {});
    // Black over the street; onComplete when it is black, then it fades away.
    void showFadeBlackCover(std::function<void()> onComplete);
    void disableTap();
    void enableTap();

    // A shadow (key::kanojoShadow or key::charaShadow) at the picture of a group, shown: its x
    // plus dx, and y when given. resetShadow puts it back to its start place.
    void shadowAt(const char* shadow, const char* groupKey, const std::string& picture, double dx = 0,
                  std::optional<double> y = std::nullopt);
    // The foot of a picture: its y plus half its height.
    double footOf(const char* groupKey, const std::string& picture) const;
    void resetShadow(const char* shadow);

    // Items into the bar (with the popup; onClosed once it closes) and out of it.
    void giveItem(const std::string& key, std::function<void()> onClosed = {});
    void takeItem(const std::string& key);
    bool holds(const std::string& key) const;
    eng::Ref<eng::Image> item(const std::string& key) const;

    // The costume's picture name when she wears it, else the plain one.
    const char* dressed(const char* plain, const char* witch) const { return flags.isWitch ? witch : plain; }
    // A delayed call of the visit under key (empty: a key of its own).
    void at(const std::string& key, double ms, std::function<void()> fn);

    HalloweenScene& scene() { return scene_; }
    StageVisit& visit() { return visit_; }
    kit::Motions& motions() { return m_; }
    const kit::ImageGroups& groups() const { return groups_; }
    ExImage& group(const std::string& key) const { return groups_.group(key); }
    eng::Ref<eng::Image> picture(const std::string& key, const std::string& name) const {
        return groups_.picture(key, name);
    }
    void showPicture(const std::string& key, const std::string& name) const { groups_.show(key, name); }
    eng::Ref<eng::Group> layer() const { return layer_; }
    kit::Drops& drops() { return *drops_; }
    Parade& parade() { return *parade_; }

    int shows() const { return shows_; }
    Flags flags;
    // The wings' sound of ending 3 while it is loaded, and its channel once it plays.
    std::optional<eng::SoundHandle> flapSound;
    int flapChannel = 0;

private:
    void setStartState();
    void buildDropAreas();
    void buildItems();
    void startLoops();

    HalloweenScene& scene_;
    StageVisit& visit_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    kit::ImageGroups groups_;
    std::map<std::string, eng::Ref<eng::Image>> items_;
    std::map<std::string, eng::Point> shadowHome_;
    std::unique_ptr<kit::Drops> drops_;
    std::unique_ptr<Parade> parade_;
    int shows_ = 0;
};

} // namespace game::halloween
