// StageLayer: the beach's play. It builds the pictures (beach_art), the ending
// skeletons, the items, the drop and tap areas, keeps the flags of the heroine,
// the dolphin, the shark and the boyfriend, and holds the steps of play and of
// the endings by their keys (`showAnim`). Its parts live in files of their own:
// the pick-ups and the sushi (pick_ups.cpp), the rod, the fish and the banana
// boat (fishing.cpp), the dolphin (dolphin.cpp), the shark (shark.cpp) and the
// five endings (endings.cpp).
// Not here: the scene's own show and hide, the kit views (sea2_scene).
#pragma once
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/stages/kit/drop_table.h"
#include "game/stages/kit/image_groups.h"
#include "game/stages/kit/motions.h"
#include "game/stages/sea2/beach.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::sea2 {

class Sea2Scene;
struct Topping;

// The flags of play; every one starts unset.
struct Heroine {
    bool hasTurizao = false, hasFish = false, hasOnigiri = false;
    bool hasNetaMaguro = false, hasNetaTamago = false, hasSushiMaguro = false, hasSushiTamago = false;
};
struct Dolphin {
    bool ready = false, canRide = false;
};
struct Shark {
    bool ready = false;
    int angry = 0;
    std::string order;
};

// A step of play or an ending, with the completion a skeleton ending runs in
// place of the result.
using ShowAnim = std::function<void(std::function<void()> onComplete)>;

class StageLayer {
public:
    StageLayer(Sea2Scene& scene, StageVisit& visit);

    eng::Ref<eng::Group> layer() const { return layer_; }
    // Starts play (once, from the scene's show "did").
    void show();

    // The steps of play and the endings, by step key.
    std::map<std::string, ShowAnim> showAnim;
    // The ending under way (its step key), if any.
    const std::optional<std::string>& ending() const { return ending_; }

    const kit::ImageGroups& groups() const { return groups_; }
    ExImage& group(const std::string& key) const { return groups_.group(key); }
    Beach& beach() { return beach_; }
    const Heroine& heroine() const { return heroine_; }
    const Dolphin& dolphin() const { return dolphin_; }
    const Shark& shark() const { return shark_; }
    bool comeback() const { return comeback_; }

    // The item of key (see the item table), and the areas by name.
    eng::Ref<eng::Image> item(const std::string& key) const;
    eng::Ref<eng::Rect> dropArea(const std::string& name) const;
    // A tap area while it still takes taps (null once it is gone).
    eng::Ref<eng::Rect> tapArea(const std::string& key) const;
    SkeloAnimationPtr endingSkeleton(const std::string& name) const;

private:
    // Building.
    void makeItems();
    void makeDropAreas();
    void makeTapAreas();
    void makeSkeletons();
    void addPlaySteps();
    void addEndings();

    // Items.
    void give(const std::string& key);
    void takeAway(const std::string& key);
    bool inBar(const std::string& key) const;
    // Room for what a pick-up gives once what it takes away has left; a full bar
    // shows its notice.
    bool roomFor(const std::vector<std::string>& gives, const std::vector<std::string>& takes);
    bool drop(int act, eng::Ref<eng::Image> item);

    // Pick-ups and the sushi.
    void pickUp(const std::string& area);
    bool pickMeat();
    bool pickCorn();
    bool pickOjisan();
    bool pickKani();
    bool pickYakisoba();
    bool pickOnigiri();
    bool pickTuna();
    bool pickEgg();
    bool pickTopping(const Topping& t, const std::function<void()>& takeFromBeach);
    void exchange(const std::vector<std::string>& gives, const std::vector<std::string>& takes);

    // Fishing and the banana boat.
    void takeRod();
    void tapFish();
    void tapPuffer();
    void tapBoyfriend();
    void catchFish();
    void boatCheck();
    void boatComes();
    void tapBoat();
    void boatPassed();

    // The dolphin.
    void dolphinComes();
    void feedDolphin();
    void tapDolphin();
    void rideDolphin();

    // The shark.
    void sharkComes();
    void sharkStart();
    void startSharkAnim();
    void angryEvent();
    void eat(const eng::Ref<eng::Image>& dish);
    void nextOrder(const std::string& beforeOrder);
    void sharkLeave();

    // The endings: the first started in a visit plays, later ones do nothing.
    bool beginEnding(const std::string& step);
    void dolphinEnd(std::function<void()> onComplete);
    void pufferEnd();
    void octopusEnd(std::function<void()> onComplete);
    void childrenEnd();
    void sharkEnd(std::function<void()> onComplete);
    void startSkeleton(const SkeloAnimationPtr& skelo, std::function<void()> onComplete, const char* result);

    // The boyfriend's group moved to x (or by dx) over time; kept under key when
    // one is given.
    void moveBoyfriend(double x, double time, const std::string& key = {}, eng::Easing easing = {}, double delay = 0);
    void disableTap();
    void enableTap();
    void shake(eng::Ref<eng::DisplayObject> obj, std::function<void()> then);
    // A step list whose delays are the steps' times from its start.
    void steps(const std::vector<Step>& list);

    Sea2Scene& scene_;
    kit::Motions m_;
    eng::Ref<eng::Group> layer_;
    kit::ImageGroups groups_;
    Beach beach_;
    std::map<std::string, eng::Ref<eng::Image>> items_;
    std::map<std::string, eng::Ref<eng::Rect>> dropAreas_, tapAreas_;
    std::unique_ptr<kit::Drops> drops_;
    std::map<std::string, SkeloAnimationPtr> skeletons_;
    eng::ListenerId boyfriendTap_ = 0, boatTap_ = 0, dolphinTap_ = 0;
    Heroine heroine_;
    Dolphin dolphin_;
    Shark shark_;
    bool comeback_ = false;
    std::optional<std::string> ending_;
};

} // namespace game::sea2
