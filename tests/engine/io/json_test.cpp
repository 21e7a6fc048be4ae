/*
 * Checks the JSON wrapper in both directions, its throwing and non-throwing ways of reporting bad
 * text, and how plain numbers are turned into text.
 */
#include "engine/io/json.h"

#include "engine/core/error_route.h"

#include <gtest/gtest.h>

TEST(Json, RoundTripKeepsMemberOrderAndUnknownMembers) {
    // "zeta" stands before "alpha", so an object type that sorts its keys would fail the exact
    // comparison. The non-ASCII character must also come out unescaped.
    const std::string text = R"([{"stageId":"a1","zeta":1,"dl":true,"alpha":{"y":2,"x":[1,2.5,"三"]},"unknown":null}])";
    eng::Json v = eng::json::decode(text);
    EXPECT_EQ(eng::json::encode(v), text);
    v[0]["dl"] = false;
    std::string indented = eng::json::encodeIndented(v);
    EXPECT_NE(indented.find("\n  {\n    \"stageId\": \"a1\",\n    \"zeta\": 1,"), std::string::npos) << indented;
    eng::Json back = eng::json::decode(indented);
    EXPECT_EQ(back, v);
    EXPECT_EQ(back[0].begin().key(), "stageId");
    EXPECT_TRUE(back[0].contains("unknown"));
}

TEST(Json, DecodeErrorsCarryTheMarkerSourceAndPosition) {
    for (std::string_view bad : {"", "{", "[1,]", "{\"a\":1}x", "nul"}) {
        try {
            eng::json::decode(bad, "stages.json");
            ADD_FAILURE() << "decoded " << bad;
        } catch (const eng::ScriptError& e) {
            std::string m = e.what();
            // rfind with position 0 can match just at the start, so this is a prefix test.
            EXPECT_EQ(m.rfind("json.decode: stages.json: ", 0), 0u) << m;
            EXPECT_NE(m.find("line 1"), std::string::npos) << m;
        }
        // The same text through tryDecode: no exception, but an empty optional and a reason in
        // why.
        std::string why;
        EXPECT_FALSE(eng::json::tryDecode(bad, &why).has_value());
        EXPECT_FALSE(why.empty());
    }
}

TEST(Json, ListsAndObjectsAreTold) {
    EXPECT_TRUE(eng::json::decode("[]").is_array());
    EXPECT_TRUE(eng::json::decode(" {} ").is_object());
    EXPECT_TRUE(eng::json::tryDecode("\"x\"")->is_string());
}

TEST(Json, FormatNumberUsesFourteenSignificantDigits) {
    struct Case {
        double v;
        const char* text;
    };
    // 1/3 shows the cut at fourteen digits. 1e15 would need sixteen digits, so it switches to an
    // exponent, as does 1e-5.
    const Case cases[] = {{640, "640"},      {1.08, "1.08"},      {0, "0"},    {-3.5, "-3.5"},
                          {1.0 / 3, "0.33333333333333"}, {1e15, "1e+15"},
                          {1e-5, "1e-05"}};
    for (const auto& c : cases) EXPECT_EQ(eng::formatNumber(c.v), c.text) << c.v;
}
