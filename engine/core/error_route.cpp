/*
 * Turns an exception into a message and a context trace, offers it to the listener, and logs it
 * when the listener is absent, declines or throws. run() reports before popping its context, so
 * the trace includes the callback that failed.
 */
#include "engine/core/error_route.h"

#include <cstdio>

namespace eng {

static std::string messageOf(std::exception_ptr e) {
    try {
        // Rethrowing is the way to reach the exception's type through an exception_ptr.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown error";
    }
}

std::string ErrorRoute::trace() const {
    std::string out;
    for (auto it = contexts_.rbegin(); it != contexts_.rend(); ++it) {
        out += "\tin ";
        out += *it;
        out += '\n';
    }
    return out;
}

void ErrorRoute::report(std::exception_ptr e) {
    ++reported_;
    UnhandledError err{messageOf(e), trace()};
    bool handled = false;
    if (listener_) {
        try {
            handled = listener_(err);
        } catch (...) {
            handled = false;  // a failing listener must not take the app down
        }
    }
    if (handled) return;
    ++unhandled_;
    std::string line = "unhandled error: " + err.message + "\n" + err.stackTrace;
    if (logger_)
        logger_(line);
    else
        std::fputs(line.c_str(), stderr);
}

} // namespace eng
