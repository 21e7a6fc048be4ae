// A fresh app on the generated art, with the debug print captured, for the library's display modules.
#pragma once
#include "engine/display/transform.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace library_test {

inline test::TestHostOptions withArt() {
    test::TestHostOptions o;
    o.resources = test::buildResources();
    o.buildFlags.isDebug = true;
    return o;
}

class LibraryDisplayTest : public ::testing::Test {
protected:
    LibraryDisplayTest() : host(withArt()) {
        host.app().modu.printLine = [this](const std::string& line) { printed.push_back(line); };
    }

    static eng::Point centreOf(const eng::DisplayObject& o) {
        const auto b = eng::contentBounds(o);
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }

    test::TestHost host;
    std::vector<std::string> printed;
};

} // namespace library_test
