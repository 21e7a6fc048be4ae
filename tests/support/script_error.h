// What a call stops with: the text of the ScriptError it throws, for tests that check the exact
// message. Other exceptions pass through.
#pragma once
#include "engine/core/error_route.h"

#include <functional>
#include <string>

namespace test {

// The ScriptError's text, or "(no error)" when fn returns.
inline std::string scriptErrorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const eng::ScriptError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace test
