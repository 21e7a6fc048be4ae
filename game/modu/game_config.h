// The settings tables of another game built on this library (a house of rooms on three floors,
// an in-game phone with apps, gimmicks with hints, tickets and levels) and that game's loading
// popup (`Modu.game_config`). The tables are constants; loading the module (constructing a
// GameConfig) gives the popup's state. The game itself never loads it.
// Where a value of that game is not known here, the entry is left out rather than guessed.
#pragma once
#include "engine/display/group.h"
#include "engine/widget/spinner.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace game {

namespace game_config {

// A room of the house: its id, and its name and area on the 640-wide screen.
struct Room {
    int id;
    // Which room bears which name ("武器庫", "リビング", "トイレ", ...), and where each room lies,
    // is not known.
    std::optional<std::string_view> name{};
    std::optional<double> x{}, y{}, width{}, height{};
};

// Floors 1 to 3 hold 4, 4 and 3 rooms, numbered through the house.
inline constexpr std::array<Room, 4> kFloor1Rooms{{{1}, {2}, {3}, {4}}};
inline constexpr std::array<Room, 4> kFloor2Rooms{{{5}, {6}, {7}, {8}}};
inline constexpr std::array<Room, 3> kFloor3Rooms{{{9}, {10}, {11}}};

// Rooms by floor, floor 1 first.
inline constexpr std::array<std::span<const Room>, 3> ROOM_INFO{kFloor1Rooms, kFloor2Rooms, kFloor3Rooms};

inline constexpr std::array<std::string_view, 3> FLOOR{"1F", "2F", "3F"};

// An app of the in-game phone: what it is, its label and its short key.
struct PhoneApp {
    std::string_view what;
    std::optional<std::string_view> label;  // the labels are not known
    std::optional<std::string_view> key;    // not known for photo sharing, timetable, music, news, map
};
inline constexpr std::array<PhoneApp, 10> APP_INDEX{{
    {"calendar", {}, "calender"},
    {"album", {}, "album"},
    {"photo sharing", {}, {}},
    {"memo", {}, "memo"},
    {"timetable", {}, {}},
    {"music", {}, {}},
    {"news", {}, {}},
    {"map", {}, {}},
    {"phone", {}, "call"},
    {"messages", {}, "sms"},
}};

// Field positions of a gimmick record (two fields share 4, two share 5).
struct GimmickIndex {
    int id = 1, gimic_id = 2, user_id = 3, APP = 4, hintComment = 4, getComment = 5, eviListCom = 5,
        heroinImage = 6, mission_id = 7, reply = 8, openGimic = 9, unlock = 10, date = 11;
};
inline constexpr GimmickIndex GIMMICK_INDEX{};

// Field positions of a hint record.
struct HintIndex {
    int id = 1, gimic_id = 2, hints_label = 3, hints_com = 4;
};
inline constexpr HintIndex HINT_INDEX{};

// The player profile; its default player name is not known.
struct Profile {
    std::optional<std::string_view> name{};
};
inline constexpr Profile profile{};

inline constexpr int fever_diff = 30;
inline constexpr std::string_view reward_video_name = "フィーバーチケット";
inline constexpr int reward_diff = 300;
inline constexpr int hint_reward_diff = 5;
inline constexpr std::array<int, 8> female_level{500, 1500, 3000, 3000, 3000, 3000, 3000, 3000};
inline constexpr std::array<int, 8> male_level{500, 1500, 3000, 3000, 3000, 3000, 3000, 3000};
inline constexpr int recovery_time = 5;
inline constexpr int charge_icon_num = 20;
inline constexpr int charge_icon_point = 1;
inline constexpr std::string_view charge_icon_name = "アイコン";
inline constexpr std::string_view charge_potion_name = "返信チケット";
inline constexpr int charge_helper_interval = 180;

} // namespace game_config

class GameConfig {
public:
    static constexpr double kGrowMs = 300;
    static constexpr double kTurnMs = 500;

    // The loading popup: a black panel with two pictures that take turns, "読み込み中" and a
    // spinner, growing in from a fifth of its size. Nothing while one is up; nothing here ever
    // takes it down. Touches pass through it.
    void showModal2();

    // Stands in for that game's player record, which says whether the player is female.
    bool playerIsFemale = false;

    eng::Ref<eng::Group> loadingModalGroup;
    eng::Ref<eng::Spinner> spinner;
};

} // namespace game
