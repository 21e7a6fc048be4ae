// The first floor: two screens wide in a scroll view. The boyfriend poses as a mannequin on the
// left screen beside the stove, the fan and the left socket; the fitting room with its two
// curtains and the clothes rack hiding the right cord are on the right. Here the stove and the
// two fittings win three heat flags, the boyfriend's wobble, sweat and steam show how many are
// won, and the companions come to warm him. The mannequin's tap sneezes until all five hold and
// then starts the clear ending; the third look behind the right curtain and the fan with the
// left cord in start the two miss endings of this floor.
// Not here: the endings' sequences (a file each), the items' drops (store_items).
#pragma once
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/widget/scroll_view.h"
#include "game/plugin/skelo/skelo_helper.h"
#include "game/stages/kit/image_groups.h"
#include "game/views/drop_area.h"

#include <optional>
#include <string>
#include <vector>

namespace game {
class StageVisit;
}

namespace game::depart {

class DepartScene;

class FirstFloor {
public:
    // Timer keys.
    static constexpr const char* kUrouro = "彼女がうろうろする";
    static constexpr const char* kUrouroA = "彼女がうろうろするa";
    static constexpr const char* kUrouroB = "彼女がうろうろするb";
    static constexpr const char* kGuragura = "彼氏がグラグラする";
    static constexpr const char* kAsedaku = "彼氏の汗だく";
    static constexpr const char* kYuge = "彼氏の湯気";
    static constexpr const char* kMacho = "1階のマッチョの筋トレ";
    static constexpr const char* kOdebu = "1階のおデブダンス";
    static constexpr const char* kYugeSound = "湯気の音";
    static constexpr const char* kCordShows = "コードが見えるまで";
    static constexpr const char* kStoveOn = "ストーブON";
    static constexpr const char* kReload = "１Fをリロード";
    // Places of the scroll view's content.
    static constexpr double kStartX = -640;  // the right screen
    static constexpr double kSneezeHold = 1000;
    static constexpr double kPuffEvery = 300, kYugeSoundEvery = 2000;

    FirstFloor(DepartScene& scene, StageVisit& visit);

    eng::Ref<eng::Group> layer() const { return layer_; }
    eng::Ref<eng::ScrollView> scrollView() const { return view_; }
    const kit::ImageGroups& groups() const { return groups_; }
    ExImage& group(const std::string& key) const { return groups_.group(key); }
    // The boyfriend drop area (`dropAreas.kareshi`), in the view's content.
    const DropArea& kareshiArea() const { return kareshi_; }
    eng::Ref<eng::Rect> leftCord() const { return leftCord_; }
    eng::Ref<eng::Rect> rightCord() const { return rightCord_; }
    eng::Ref<eng::Rect> ticketArea() const { return ticketArea_; }
    SkeloAnimationPtr madoWareru() const { return madoWareru_; }
    SkeloAnimationPtr baibaikin() const { return baibaikin_; }

    // `show()`: the refresh, run by each floor refresh, the fittings and the replay.
    void show();
    // The mannequin's tap: a sneeze while a flag is missing, the clear ending once all hold.
    void tapMannequin();
    void wearUwagi();
    void wearScarf();
    void stopYuge();
    // The cords as the left one is plugged in.
    void plugLeftCordPicture();
    // What a replay sets up before its ending's trigger (`showAnim`).
    void prepareReplay(bool allFlags);
    // What every look behind the right curtain does first (the replay of ending 2 too): the
    // curtain takes no tap, the view goes to its right end, the heroine's loop holds. Returns
    // the looks so far.
    int openCurtainRight();

    int curtainOpenNum() const { return curtainOpenNum_; }
    int yugeCount() const { return yugeCount_; }
    bool leftCordOn() const { return leftCordOn_; }
    bool rightCordOn() const { return rightCordOn_; }
    // The scroll view to x (program scroll; time 0: at once).
    void scrollTo(double x, double time);
    // The heroine's loop held or let go while she reacts.
    void pauseKanojo();
    void resumeKanojo();
    // The puff over the heroine shown and rocking (3 trips of 300 ms).
    void showPuff(const std::string& name);
    void hidePuffs();

private:
    void build();
    void addTaps();
    void loadSkeletons();
    void tapCurtainRight();
    void lookBehindCurtain(int look);
    void tapLeftCurtain();
    void tapTicket();
    void tapRightClothes();
    void plugRightCord();
    void plugLeftCord();
    void tapFan();
    void tapStove();
    void sneeze();
    void fitting(bool uwagi);
    void companions();
    void sweat(int phase);
    void startPuffing(eng::Ref<eng::Image> steam);

    DepartScene& scene_;
    StageVisit& visit_;
    eng::Ref<eng::Group> layer_;
    eng::Ref<eng::ScrollView> view_;
    kit::ImageGroups groups_;
    DropArea kareshi_;
    eng::Ref<eng::Rect> leftCord_, rightCord_, ticketArea_;
    SkeloAnimationPtr madoWareru_, baibaikin_;
    int curtainOpenNum_ = 0;
    bool curtainTakesTaps_ = true;
    bool isUrouro_ = false;
    bool leftCordOn_ = false, rightCordOn_ = false;
    bool stoveTakesTaps_ = true;
    bool mannequinTakesTaps_ = true;
    bool heatFilterOn_ = false;
    int yugeCount_ = 0;
    std::vector<std::string> steamTimers_;
};

} // namespace game::depart
