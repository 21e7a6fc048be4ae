// The unhandled-error route: every exception that escapes a callback run by the engine (timer,
// tween, touch, frame, network, scene event...) is caught at the call site and handed to one
// listener with its message and a stack-like trace of the engine contexts it passed through.
// The listener says whether it handled the error; unhandled ones are logged. Either way the app
// keeps running: the failing callback is abandoned, the frame goes on.
#pragma once
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// An error raised by game code with an exact text (assertions, "json.decode" failures...).
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the listener receives.
struct UnhandledError {
    std::string message;
    std::string stackTrace;  // innermost context first, one per line
};

class ErrorRoute {
public:
    using Listener = std::function<bool(const UnhandledError&)>;  // true: handled
    using Logger = std::function<void(const std::string&)>;

    void setListener(Listener l) { listener_ = std::move(l); }
    void setLogger(Logger l) { logger_ = std::move(l); }

    // Runs fn inside a named context; whatever escapes it is reported here and swallowed.
    // Returns false when fn threw.
    template <class F>
    bool run(std::string_view where, F&& fn) {
        contexts_.emplace_back(where);
        try {
            std::forward<F>(fn)();
        } catch (...) {
            report(std::current_exception());
            contexts_.pop_back();
            return false;
        }
        contexts_.pop_back();
        return true;
    }

    // Hands an exception to the listener (and the log when the listener does not take it).
    void report(std::exception_ptr e);

    std::size_t unhandledCount() const { return unhandled_; }
    std::size_t reportedCount() const { return reported_; }

private:
    std::string trace() const;

    Listener listener_;
    Logger logger_;
    std::vector<std::string> contexts_;
    std::size_t reported_ = 0;
    std::size_t unhandled_ = 0;
};

} // namespace eng
