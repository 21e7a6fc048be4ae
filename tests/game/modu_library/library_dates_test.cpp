/*
 * Checks the date helpers that turn "year-month-day hour:minute:second" texts into fields, ages,
 * short dates, weekday names and time stamps. Everything works in local time: textOf writes a
 * stamp as text, and the functions under test read it back. Ages are measured against one fixed
 * present, kNow, so the results do not depend on the day of the run.
 */
#include "game/modu/library_dates.h"

#include "engine/core/error_route.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using namespace game;

// The date-time text of a local time stamp.
std::string textOf(std::time_t t) {
    std::tm tm{};
    // Local time on purpose, as getOsTime reads its text as local too; with UTC here the ages
    // would be off by the zone's offset.
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Computed during start-up, before the first test runs, so an exception from getOsTime here would
// end the whole program.
const std::time_t kNow = getOsTime("2026-05-20 12:00:00");

TEST(LibraryDates, FieldsFromBlanksColonsAndDashes) {
    EXPECT_EQ(dateTimeFields("2026-05-03 09:05:07"),
              (std::vector<std::string>{"2026", "05", "03", "09", "05", "07"}));
    // Outer and doubled blanks leave no empty fields, and single digits stay unpadded.
    EXPECT_EQ(dateTimeFields(" 2026-5-3  9:05:07 "), (std::vector<std::string>{"2026", "5", "3", "9", "05", "07"}));
}

TEST(LibraryDates, DiffTimeByHowLongAgo) {
    struct Case {
        std::time_t ago;
        std::string text;
    };
    // The pairs sit on both sides of each limit, and parts of a unit are dropped: 90 s is one
    // minute, and 23 * 3600 + 3599 is one second short of a day.
    const Case cases[] = {
        {0, "数秒前"},
        {59, "数秒前"},
        {-3600, "数秒前"},  // a time to come
        {60, "1分前"},
        {90, "1分前"},
        {3599, "59分前"},
        {3600, "1時間前"},
        {23 * 3600 + 3599, "23時間前"},
        {25 * 3600, "1日前"},
        {10 * 86400, "10日前"},
    };
    for (const auto& c : cases) EXPECT_EQ(diffTime(textOf(kNow - c.ago), kNow), c.text) << c.ago;
    // Beyond ten days: the month and day as the input writes them.
    EXPECT_EQ(diffTime("2026-05-09 12:00:00", kNow), "05.09");
    // Eleven days back, so the date is shown, and without a zero that the input lacks.
    EXPECT_EQ(diffTime("2026-5-9 12:00:00", kNow), "5.9");
}

TEST(LibraryDates, ClockAndCalendarPartsAsWritten) {
    EXPECT_EQ(diffTime2("2026-05-03 09:05:00"), "09:05");
    EXPECT_EQ(diffTime3("2026-05-03 09:05:00"), "05/03");
    EXPECT_EQ(date_cast("2026-05-03 09:05:00"), "2026/05/03");
    // A missing day leaves its slash standing with nothing after it.
    EXPECT_EQ(date_cast("2026-05"), "2026/05/");
}

TEST(LibraryDates, WeekdayNames) {
    EXPECT_EQ(getDayOfWeek("2026-05-03 09:05:00"), "日");
    EXPECT_EQ(getDayOfWeek("2026-05-09 23:59:59"), "土");
    EXPECT_EQ(getDayOfWeek("2024-02-29 00:00:00"), "木");
    // One second past local midnight: read as UTC, the stamp would fall on Sunday in zones ahead
    // of it.
    EXPECT_EQ(dayOfWeek(getOsTime("2026-05-04 00:00:01")), "月");
}

TEST(LibraryDates, TimeStampsAreLocalAndBadTextsAreRefused) {
    EXPECT_EQ(getOsTime("2026-05-03 09:05:01") - getOsTime("2026-05-03 09:04:00"), 61);
    // 31 February is refused too, although mktime by itself would roll it over to 3 March.
    for (const char* bad : {"2026-05-03", "2026-05-03 aa:05:00", "2026-02-31 00:00:00", ""})
        EXPECT_THROW(getOsTime(bad), eng::ScriptError) << bad;
    EXPECT_THROW(diffTime("yesterday", kNow), eng::ScriptError);
}

TEST(LibraryDates, MinuteAndSecondClock) {
    struct Case {
        double seconds;
        std::string text;
    };
    // Hours are dropped rather than added to the minutes: 3725 s is 1 h 2 min 5 s and gives
    // "2:05". Fractions are cut off, so 59.9 stays at 59.
    const Case cases[] = {{0, "0:00"}, {9, "0:09"}, {65, "1:05"}, {600, "10:00"}, {3725, "2:05"}, {59.9, "0:59"}};
    for (const auto& c : cases) EXPECT_EQ(changeSeconds(c.seconds), c.text) << c.seconds;
}

} // namespace
