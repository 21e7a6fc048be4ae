/*
 * Checks what becomes of an exception thrown by work that runs under a route. Each test installs
 * its callbacks first, runs throwing work by name, then compares what the callbacks recorded with
 * the route's count of unhandled errors.
 */
#include "engine/core/error_route.h"

#include <gtest/gtest.h>

TEST(ErrorRoute, EscapingErrorReachesListenerWithTraceAndLaterWorkRuns) {
    eng::ErrorRoute route;
    std::vector<eng::UnhandledError> seen;
    route.setListener([&](const eng::UnhandledError& e) { seen.push_back(e); return true; });
    bool later = false;
    EXPECT_FALSE(route.run("timer", [&] {
        // The inner run stops its own error, so the body goes on to throw a second one.
        route.run("inner", [] { throw eng::ScriptError("boom"); });
        throw std::runtime_error("json.decode: bad");
    }));
    route.run("timer", [&] { later = true; });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, "boom");
    EXPECT_EQ(seen[0].stackTrace, "\tin inner\n\tin timer\n");
    EXPECT_EQ(seen[1].message, "json.decode: bad");
    EXPECT_TRUE(later);
    EXPECT_EQ(route.unhandledCount(), 0u);
}

TEST(ErrorRoute, UnhandledErrorsAreLoggedNotFatal) {
    eng::ErrorRoute route;
    std::string log;
    route.setLogger([&](const std::string& s) { log += s; });
    // A listener that throws, even something that is no std::exception, has not handled the error:
    // it is counted and logged.
    route.setListener([](const eng::UnhandledError&) -> bool { throw 1; });
    route.run("frame", [] { throw std::logic_error("x"); });
    EXPECT_EQ(route.unhandledCount(), 1u);
    EXPECT_NE(log.find("unhandled error: x"), std::string::npos);
}
