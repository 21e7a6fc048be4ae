// Date texts of the common library, in Japanese: how long ago a date-time was, its clock and
// calendar parts, weekday names and a minute-and-second clock. A date-time text reads
// "year-month-day hour:minute:second"; its fields stay texts, so a leading zero shows. Dates are
// the device's local time. Functions that compare with now take now as an argument (default:
// the device's clock) so that they can be tested.
#pragma once
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The fields of a date-time text: blanks and colons count as "-", pieces split at "-", blanks
// and empty pieces dropped. "2026-05-03 09:05:00" gives 2026, 05, 03, 09, 05, 00.
std::vector<std::string> dateTimeFields(std::string_view dateTime);

// `getOsTime`: the local time stamp of a date-time text, in seconds. A text without six
// numeric fields, or one that names no real date, is a ScriptError saying so.
std::time_t getOsTime(std::string_view dateTime);

// `diffTime`: "数秒前" under a minute (and for times to come), then minutes "分前", hours
// "時間前", days "日前" up to 10 days, and month "." day (as written) beyond.
std::string diffTime(std::string_view dateTime, std::time_t now = std::time(nullptr));
// `diffTime2`: hour ":" minute as written. `diffTime3`: month "/" day as written.
std::string diffTime2(std::string_view dateTime);
std::string diffTime3(std::string_view dateTime);
// `date_cast`: characters 1-4, 6-7 and 9-10 joined by "/" ("2026-05-03..." gives 2026/05/03).
std::string date_cast(std::string_view date);

// Weekday names, Sunday first.
extern const std::vector<std::string> kWeekdayNames;
// `dayOfWeek`: today's weekday name. `getDayOfWeek`: that of a date-time's year, month, day.
std::string dayOfWeek(std::time_t now = std::time(nullptr));
std::string getDayOfWeek(std::string_view dateTime);

// `changeSeconds`: minutes ":" two-digit seconds, whole hours dropped (65 -> 1:05, 3725 -> 2:05).
std::string changeSeconds(double duration);

} // namespace game
