// The third floor: the lottery stall with its keeper and drum, the hungry chubby man, an old
// woman, balloons, a car and a panda ride carrying the third ticket; the dog runs about. Tickets
// dropped on the stall draw the prizes; the ham wins the chubby man over and sets his heat flag,
// the super-spicy snack given before that starts ending 4.
// Not here: the drops and the prize order (store_items), ending 4's sequence.
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "game/stages/depart/upper_floor.h"
#include "game/stages/kit/image_groups.h"
#include "game/views/drop_area.h"

#include <functional>
#include <optional>

namespace game {
class StageVisit;
}

namespace game::depart {

class DepartScene;

class ThirdFloor {
public:
    static constexpr const char* kWalk = "彼女が歩きまわる3F";
    static constexpr const char* kDogRun = "ぶるぞう走りまわる";
    static constexpr const char* kHarapeko = "腹ペコおデブ";
    static constexpr const char* kTeisatsu = "偵察おデブ";
    static constexpr const char* kMacho = "3階のマッチョの筋トレ";
    static constexpr const char* kCar = "車ブンブン";
    static constexpr const char* kPanda = "パンダわさわさ";
    static constexpr const char* kPandaWalk = "パンダウロウロ";
    static constexpr const char* kNod = "おデブがうなずくおと";
    static constexpr double kLotteryLength = 5800, kOdebuJoins = 10000;

    ThirdFloor(DepartScene& scene, StageVisit& visit);

    eng::Ref<eng::Group> layer() const { return layer_; }
    const kit::ImageGroups& groups() const { return groups_; }
    ExImage& group(const std::string& key) const { return groups_.group(key); }
    // `dropAreas.yataiArea` and `dropAreas.odebu`.
    const DropArea& yataiArea() const { return yatai_; }
    const DropArea& odebuArea() const { return odebu_; }
    // `fukubikiCount`: the draws so far.
    int fukubikiCount() const { return fukubikiCount_; }
    int draw() { return ++fukubikiCount_; }
    eng::Ref<eng::Group> panda() const { return panda_; }
    eng::Ref<eng::Image> pandaTicket() const { return pandaTicket_; }
    eng::Ref<eng::Rect> ticketArea() const { return ticketArea_; }
    WalkingHeroine& kanojo() { return *kanojo_; }

    void show();
    // The lottery; setItem gives the prize at its end.
    void showHukubiki(std::function<void()> setItem);
    // The chubby man joins (after the ham).
    void showOdebuEatHamu();
    // Ending 4 (after the snack).
    void showOdebuEatGekikara();

private:
    void buildPanda();
    void addTaps();
    void askForADraw();
    void tapStall();
    void tapOdebu();
    void notes();
    void dogRun();

    DepartScene& scene_;
    StageVisit& visit_;
    eng::Ref<eng::Group> layer_;
    kit::ImageGroups groups_;
    DropArea yatai_, odebu_;
    eng::Ref<eng::Rect> yataiTap_, ticketArea_;
    eng::Ref<eng::Group> panda_;
    eng::Ref<eng::Image> pandaTicket_, pandaA_, pandaB_;
    std::optional<WalkingHeroine> kanojo_;
    int fukubikiCount_ = 0;
    bool alwaysAnim_ = false, dogStarted_ = false, isGachaing_ = false;
};

} // namespace game::depart
