/*
 * Checks the hex SHA-1 of an empty, a three-byte and a million-byte input against known digests.
 */
#include "engine/io/sha1.h"

#include <gtest/gtest.h>

TEST(Sha1, KnownDigests) {
    EXPECT_EQ(eng::sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(eng::sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(eng::sha1Hex(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}
