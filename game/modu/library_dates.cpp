/*
 * Turns date-time texts into time stamps, weekday names and short display texts. dateTimeFields
 * splits a text, fieldsOrThrow makes sure there are enough fields to index, and getOsTime turns
 * six of them into a local time stamp on which diffTime and the weekday lookup rest. diffTime2 and
 * diffTime3 return fields as written without reading them as numbers, and date_cast cuts by
 * character position without splitting.
 */
#include "game/modu/library_dates.h"

#include "engine/core/error_route.h"

#include <charconv>
#include <cmath>

namespace game {

const std::vector<std::string> kWeekdayNames = {"日", "月", "火", "水", "木", "金", "土"};

namespace {

constexpr std::size_t kFieldCount = 6;

int fieldNumber(const std::string& field, std::string_view dateTime) {
    int value = 0;
    // from_chars stops at the first character that is no digit, so the comparison with the field's
    // end refuses "05x" while "05" gives 5. A number too large for int is reported through ec.
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc{} || end != field.data() + field.size())
        throw eng::ScriptError("Error: not a date-time text: \"" + std::string(dateTime) + "\"");
    return value;
}

// needed is a minimum: "2026-05-03" has three fields, enough for getDayOfWeek but too few for
// getOsTime.
const std::vector<std::string> fieldsOrThrow(std::string_view dateTime, std::size_t needed) {
    auto fields = dateTimeFields(dateTime);
    if (fields.size() < needed)
        throw eng::ScriptError("Error: not a date-time text: \"" + std::string(dateTime) + "\"");
    return fields;
}

std::tm localTm(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

} // namespace

std::vector<std::string> dateTimeFields(std::string_view dateTime) {
    std::vector<std::string> fields;
    std::string piece;
    auto flush = [&] {
        // Skipping empty pieces makes several separators in a row count as one.
        if (!piece.empty()) fields.push_back(piece);
        piece.clear();
    };
    for (char c : dateTime) {
        if (c == ' ' || c == '\t' || c == ':' || c == '-') flush();
        else piece += c;
    }
    // The last field has no separator after it, so it is stored here.
    flush();
    return fields;
}

std::time_t getOsTime(std::string_view dateTime) {
    const auto fields = fieldsOrThrow(dateTime, kFieldCount);
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so 2026 becomes 126 and May becomes 4.
    tm.tm_year = fieldNumber(fields[0], dateTime) - 1900;
    tm.tm_mon = fieldNumber(fields[1], dateTime) - 1;
    tm.tm_mday = fieldNumber(fields[2], dateTime);
    tm.tm_hour = fieldNumber(fields[3], dateTime);
    tm.tm_min = fieldNumber(fields[4], dateTime);
    tm.tm_sec = fieldNumber(fields[5], dateTime);
    // -1 leaves it to mktime to find out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    // mktime normalises tm in place, so the requested date is kept for the comparison.
    const std::tm asked = tm;
    const std::time_t t = std::mktime(&tm);
    // mktime quietly rolls 31 February over into March; a date that rolled names no real day.
    if (t == -1 || tm.tm_mday != asked.tm_mday || tm.tm_mon != asked.tm_mon || tm.tm_year != asked.tm_year)
        throw eng::ScriptError("Error: not a date-time text: \"" + std::string(dateTime) + "\"");
    return t;
}

std::string diffTime(std::string_view dateTime, std::time_t now) {
    const auto fields = fieldsOrThrow(dateTime, kFieldCount);
    const double d = std::difftime(now, getOsTime(dateTime));
    const auto minutes = static_cast<long long>(std::floor(d / 60));
    const auto hours = static_cast<long long>(std::floor(d / 3600));
    const auto days = static_cast<long long>(std::floor(d / 86400));
    // The tests run from small to large and each relies on the ones before: 5400 seconds is 90
    // minutes, fails the minute test and gives "1時間前". A time to come has a negative d and must
    // stop here.
    if (std::floor(d) < 60) return "数秒前";
    if (minutes < 60) return std::to_string(minutes) + "分前";
    if (hours < 24) return std::to_string(hours) + "時間前";
    // Ten full days still read "10日前"; from eleven on the date is shown, as in "05.03".
    if (days > 10) return fields[1] + "." + fields[2];
    return std::to_string(days) + "日前";
}

std::string diffTime2(std::string_view dateTime) {
    // Five fields are enough, so the seconds may be missing.
    const auto fields = fieldsOrThrow(dateTime, 5);
    return fields[3] + ":" + fields[4];
}

std::string diffTime3(std::string_view dateTime) {
    const auto fields = fieldsOrThrow(dateTime, 3);
    return fields[1] + "/" + fields[2];
}

std::string date_cast(std::string_view date) {
    // Character ranges as a text's sub-range reads them: what lies past the end is left out.
    auto part = [&](std::size_t from, std::size_t count) {
        // substr throws when the start lies past the end, hence the test; "2026-05" gives
        // "2026/05/".
        return from < date.size() ? std::string(date.substr(from, count)) : std::string();
    };
    return part(0, 4) + "/" + part(5, 2) + "/" + part(8, 2);
}

// tm_wday is 0 for Sunday, so the order of kWeekdayNames must stay as it is.
std::string dayOfWeek(std::time_t now) { return kWeekdayNames[static_cast<std::size_t>(localTm(now).tm_wday)]; }

std::string getDayOfWeek(std::string_view dateTime) {
    const auto fields = fieldsOrThrow(dateTime, 3);
    // Noon keeps the day whatever the daylight-saving shift.
    const std::string noon = fields[0] + "-" + fields[1] + "-" + fields[2] + " 12:00:00";
    return dayOfWeek(getOsTime(noon));
}

std::string changeSeconds(double duration) {
    // Floored remainders, so that a negative duration still reads as a clock.
    auto mod = [](double x, double m) { return x - std::floor(x / m) * m; };
    // For -5 seconds the remainders are 59 minutes and 55 seconds, giving "59:55".
    const auto minutes = static_cast<long long>(std::floor(mod(duration / 60, 60)));
    const auto seconds = static_cast<long long>(std::floor(mod(duration, 60)));
    return std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

} // namespace game
