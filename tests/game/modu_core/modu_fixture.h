// A fresh app for the common-module tests, with the debug print captured.
#pragma once
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modu_test {

inline game::BuildFlags debugFlags(bool debug = true) {
    game::BuildFlags f;
    f.isDebug = debug;
    return f;
}

class ModuTest : public ::testing::Test {
protected:
    explicit ModuTest(bool debug = true) : host(test::TestHostOptions{"", std::nullopt, debugFlags(debug)}) {
        host.app().modu.printLine = [this](const std::string& line) { printed.push_back(line); };
    }

    double nowMs() { return static_cast<double>(host.clock().now()) / 1000.0; }

    test::TestHost host;
    std::vector<std::string> printed;
};

} // namespace modu_test
