// Outcome types for ordinary IO: a failed read, write or move is a value the caller checks,
// never an exception. Programming errors still throw elsewhere; these carry only IO failures.
#pragma once
#include <string>
#include <utility>

namespace eng {

// Success, or failure with a message fit for a log line.
struct Status {
    bool ok = true;
    std::string message;

    static Status success() { return {}; }
    static Status failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

// A value, or the reason there is none.
template <class T>
struct Result {
    bool ok = false;
    T value{};
    std::string message;

    static Result success(T v) { return {true, std::move(v), {}}; }
    static Result failure(std::string why) { return {false, T{}, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

} // namespace eng
