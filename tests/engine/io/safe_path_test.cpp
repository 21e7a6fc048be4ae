/*
 * Checks which path texts count as plain relative paths, judged by their segments.
 */
#include "engine/io/safe_path.h"

#include <gtest/gtest.h>

TEST(SafePath, PlainRelativePathsPassOthersAreRefused) {
    struct Case {
        std::string_view path;
        bool ok;
    };
    // Dots matter just as a whole segment, so "..a/b.." passes while "a/.." is refused. One
    // trailing slash is allowed, two aren't.
    const Case cases[] = {
        {"stages.json", true},
        {"images/stages/a1/bg.png", true},
        {"images/stages/", true},
        {"..a/b..", true},
        {"", false},
        {"/etc/passwd", false},
        {"../stages.json", false},
        {"a/../../b", false},
        {"a/..", false},
        {"a//b", false},
        {"./a", false},
        {"a/./b", false},
        {"a//", false},
        {std::string_view("a\0b", 3), false},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::isPlainRelativePath(c.path), c.ok) << c.path;
    EXPECT_NE(eng::relativePathProblem("../x").find(".."), std::string::npos);
}
