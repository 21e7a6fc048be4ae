// The second floor: the macho who fidgets with nothing to train with, the dog buruzou asleep in
// a scarf, a mother and child, a boy and a girl strolling, a ticket on the floor. The first tap
// on the dog gives the scarf; the dumbbell wins the macho over (he throws off his jacket, which
// can then be taken) and sets his heat flag.
// Not here: the dumbbell's drop (store_items).
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "game/stages/depart/upper_floor.h"
#include "game/stages/kit/image_groups.h"
#include "game/views/drop_area.h"

#include <optional>

namespace game {
class StageVisit;
}

namespace game::depart {

class DepartScene;

class SecondFloor {
public:
    static constexpr const char* kWalk = "彼女が歩きまわる2F";
    static constexpr const char* kUzuuzu = "マッチョうずうず";
    static constexpr const char* kUdemage = "マッチョうでまげ";
    static constexpr const char* kMonotarinai = "筋トレ物足りない1";
    static constexpr const char* kBuruzou = "ブルゾウ";
    static constexpr const char* kBuruzouSound = "ぶるぞうの音";
    static constexpr const char* kBuruburu = "ブルゾウぶるぶる";
    static constexpr const char* kKid = "母と子キョロキョロ";
    static constexpr const char* kBoy = "モブ男ウロウロ";
    static constexpr const char* kGirl = "モブ女ウロウロ";
    static constexpr const char* kMacho = "2階のマッチョの筋トレ";
    static constexpr const char* kOdebu = "2Fの偵察おデブ";
    static constexpr double kMachoJoins = 11800;  // the last step of the macho's joining

    SecondFloor(DepartScene& scene, StageVisit& visit);

    eng::Ref<eng::Group> layer() const { return layer_; }
    const kit::ImageGroups& groups() const { return groups_; }
    ExImage& group(const std::string& key) const { return groups_.group(key); }
    // `dropAreas.macho`.
    const DropArea& machoArea() const { return macho_; }
    eng::Ref<eng::Rect> ticketArea() const { return ticketArea_; }

    // The refresh.
    void show();
    // The macho joins (after the dumbbell).
    void showMachoKintore();

private:
    void addTaps();
    void tapMacho();
    void tapDog();
    void dogAfterScarf();

    DepartScene& scene_;
    StageVisit& visit_;
    eng::Ref<eng::Group> layer_;
    kit::ImageGroups groups_;
    DropArea macho_;
    eng::Ref<eng::Rect> ticketArea_;
    std::optional<WalkingHeroine> kanojo_;
    bool alwaysAnim_ = false;
    bool isTaping_ = false, isTraining_ = false;
    bool jacketTakesTaps_ = false;
};

} // namespace game::depart
