/*
 * Checks the lookup that turns a Japanese text, used as its own key, into the current language. A
 * lookup falls back to the text itself whenever no translation applies, so callers get something
 * to show even without an entry or a file. The fixture writes a small table of its own, while the
 * last two tests build hosts with a default language set in the build flags.
 */
#include "game/modu/translation.h"
#include "modu_fixture.h"

namespace {

using modu_test::ModuTest;

class TranslationTest : public ModuTest {
protected:
    TranslationTest() {
        // The host already exists when this file is written, so the tests rely on the table being
        // read later than that.
        host.writeResource("JSON/translation.json",
                           R"({"インターネットに接続できません": {"en": "No connection"}, "閉じる": {"fr": "Fermer"}})");
    }
    game::Translation& translation() { return host.app().translation; }
};

TEST_F(TranslationTest, JapaneseShowsEveryTextAsWritten) {
    EXPECT_EQ(translation().language(), "ja");
    EXPECT_EQ(translation().get("インターネットに接続できません"), "インターネットに接続できません");
    EXPECT_EQ(translation().get("未登録"), "未登録");
}

TEST_F(TranslationTest, AnotherLanguageReplacesOnlyListedTextsWithATranslation) {
    translation().setLanguage("en");
    struct Case {
        const char* in;
        const char* out;
    };
    // The three cases are a text with an English entry, a text listed with French only, and a text
    // not listed at all; the last two come back unchanged.
    for (Case c : {Case{"インターネットに接続できません", "No connection"}, Case{"閉じる", "閉じる"},
                   Case{"未登録", "未登録"}})
        EXPECT_EQ(translation().get(std::string(c.in)), c.out) << c.in;
}

TEST_F(TranslationTest, AMissingTextGivesEmpty) {
    EXPECT_EQ(translation().get(std::nullopt), "");
    EXPECT_EQ(translation().get(std::string()), "");
}

TEST(TranslationFileTest, TheBuildDefaultLanguageAppliesAndAMissingFileLeavesTexts) {
    game::BuildFlags flags;
    flags.defaultLanguage = "en";
    test::TestHost host(test::TestHostOptions{"", std::nullopt, flags});
    EXPECT_EQ(host.app().translation.get(std::string("閉じる")), "閉じる");
    EXPECT_EQ(host.app().translation.language(), "en");
}

TEST(TranslationFileTest, TheGameResourcesTranslateThePleaseWaitText) {
    game::BuildFlags flags;
    flags.defaultLanguage = "en";
    // Reads the resources folder of the source tree, so this test also fails if the entry itself
    // is changed there.
    test::TestHost host(test::TestHostOptions{"", std::filesystem::path(PR_SOURCE_DIR) / "resources", flags});
    EXPECT_EQ(host.app().translation.get(std::string("しばらくお待ちください...")), "Please wait...");
}

} // namespace
