// The language the game speaks: what the environment asks for, by gettext's rules, mapped to the
// game's one catalogue; and the translation service over the build tree's compiled catalogue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "app/GameSetup.h"

#include "engine/core/Files.h"
#include "engine/core/Translation.h"
#include "engine/ui/Text.h"
#include "game/ui/LanguageChoice.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Translation;
using game::LanguageChoice;

// Checks how the environment's variables choose between the Chinese catalogue and English, and how
// texts follow that choice. The LanguageChoiceTest cases need no engine: an Environment holds
// made-up variables, which a reader function serves in place of the real ones. The CatalogueTest
// cases bind the compiled catalogue on a running engine and switch with SetLanguage. That call
// changes state of the whole process, the LANGUAGE variable included, so TearDown takes the choice
// back before the engine stops.
struct Environment {
    std::map<std::string, std::string> vars;
    std::string expected;  // the catalogue: "zh_CN" or "" (English)
};

TEST(LanguageChoiceTest, TheSystemsLanguagesPickTheCatalogueAsGettextWould) {
    // Two rows show the search at work. With zh_TW:zh the first entry is passed over, as
    // traditional Chinese has no catalogue here, and the bare zh then picks zh_CN. With en:zh_CN
    // the search ends at English, the language the texts are written in, and never reaches the
    // second entry.
    const Environment cases[] = {
        {{{"LANG", "zh_CN.UTF-8"}}, "zh_CN"},
        {{{"LANG", "zh_SG.UTF-8"}}, "zh_CN"},
        {{{"LANG", "zh_CN.GB2312"}}, "zh_CN"},
        {{{"LANG", "zh_TW.UTF-8"}}, ""},
        {{{"LANG", "zh_HK.UTF-8"}}, ""},
        {{{"LANG", "en_GB.UTF-8"}}, ""},
        {{{"LANG", "de_DE.UTF-8"}}, ""},
        {{}, ""},
        // LC_ALL over LC_MESSAGES over LANG.
        {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, ""},
        {{{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "zh_CN"},
        {{{"LC_ALL", ""}, {"LANG", "zh_CN.UTF-8"}}, "zh_CN"},
        // LANGUAGE first, a language the game lacks passed over; ignored in the C locale.
        {{{"LANGUAGE", "zh_CN:en"}, {"LANG", "en_US.UTF-8"}}, "zh_CN"},
        {{{"LANGUAGE", "fr:zh_Hans:en"}, {"LANG", "fr_FR.UTF-8"}}, "zh_CN"},
        {{{"LANGUAGE", "en:zh_CN"}, {"LANG", "zh_CN.UTF-8"}}, ""},
        {{{"LANGUAGE", "zh_TW:zh"}, {"LANG", "zh_TW.UTF-8"}}, "zh_CN"},
        {{{"LANGUAGE", "zh_CN"}, {"LANG", "C"}}, ""},
        {{{"LANGUAGE", "zh_CN"}, {"LC_ALL", "POSIX"}}, ""},
        {{{"LANGUAGE", "zh_CN"}}, ""},
        {{{"LANGUAGE", "zh_CN"}, {"LANG", "C.UTF-8"}}, "zh_CN"},
        {{{"LANGUAGE", "::zh_Hans_SG:"}, {"LANG", "de_DE"}}, "zh_CN"},
        {{{"LANGUAGE", "ja:ko"}, {"LANG", "zh_CN.UTF-8"}}, ""},
    };
    for (const Environment& c : cases) {
        // Names the failing row by its variables, for example "LANG=en_US.UTF-8 LANGUAGE=zh_CN:en
        // ".
        std::string shown;
        for (const auto& [k, v] : c.vars)
            shown += k + "=" + v + " ";
        SCOPED_TRACE(shown);
        // Answers like std::getenv, with null for a variable that is not set. The pointers lead
        // into c.vars, which outlives the call.
        auto read = [&c](const char* name) -> const char* {
            auto it = c.vars.find(name);
            return it == c.vars.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(LanguageChoice::ForSystem(Translation::SystemLanguages(read)), c.expected);
    }
}

TEST(LanguageChoiceTest, SimplifiedChineseIsNamedByRegionScriptOrBareLanguage) {
    for (const char* yes : {"zh", "zh_CN", "zh_SG", "zh_Hans", "zh_Hans_CN", "zh-Hans-SG",
                            "zh_CN.UTF-8@stroke", "zh.UTF-8"})
        EXPECT_TRUE(LanguageChoice::IsSimplifiedChinese(yes)) << yes;
    // TW, HK, MO and Hant stand for traditional Chinese. The zhx entry makes sure that a match on
    // the first two letters is not enough.
    for (const char* no : {"zh_TW", "zh_HK", "zh_MO", "zh_Hant", "zh_Hant_TW", "zhx", "en", ""})
        EXPECT_FALSE(LanguageChoice::IsSimplifiedChinese(no)) << no;
}

class CatalogueTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // without its catalogue.
        ASSERT_TRUE(Translation::Bind(app::kTextDomain, DOUBLEDROP_TEST_LOCALE_DIR));
    }
    void TearDown() override {
        Translation::SetLanguage({});
        EngineTest::TearDown();
    }
};

TEST_F(CatalogueTest, EveryPackNameOfTheTableIsInTheCatalogue) {
    Translation::SetLanguage(LanguageChoice::kChinese);
    const auto text = engine::ReadWholeFile(std::string(DOUBLEDROP_TEST_SOURCE_DIR) +
                                            "/assets/Config/PropShopInfo.json");
    ASSERT_TRUE(text);
    int names = 0;
    for (const auto& pack : nlohmann::json::parse(*text)) {
        const std::string name = pack.value("Name", "");
        if (name.empty()) continue;
        ++names;
        // Tr hands back the text itself when the catalogue lacks it, so equality means a missing
        // entry. A translation spelt exactly like the original would fail here too.
        EXPECT_NE(engine::Tr(name), name) << name;
    }
    // Without this count a table with no names would pass, having compared nothing.
    EXPECT_GT(names, 0);
}

TEST_F(CatalogueTest, TextsTranslateInChineseAndStayAsWrittenInEnglish) {
    Translation::SetLanguage(LanguageChoice::kChinese);
    EXPECT_STREQ(engine::Tr("Settings"), "设置");
    // The catalogue is searched for the pattern with its braces, and the number is filled in
    // afterwards.
    EXPECT_EQ(engine::Tr("{} gold needed", "30"), "需要 30 金币");
    EXPECT_STREQ(engine::Tr("a text the catalogue lacks"), "a text the catalogue lacks");
    Translation::SetLanguage({});
    EXPECT_STREQ(engine::Tr("Settings"), "Settings");
    EXPECT_EQ(engine::Tr("{} gold needed", "30"), "30 gold needed");
}

// Sets an environment variable for one test and puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // Copied into a string before setenv runs, which may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value, 1);
    }
    // A variable that was not set before is removed, not left behind with an empty value.
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // A copy would put the old value back a second time, at the end of its own life.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST_F(CatalogueTest, ThePlayersOwnLanguageListIsReadThroughTheGameAndPutBackAfter) {
    // Needed for the list below to count at all, as LANGUAGE is ignored in the C locale.
    ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    ScopedEnv list("LANGUAGE", "de:en");
    Translation::SetLanguage(LanguageChoice::kChinese);
    // The choice is written into the process's own environment, where gettext looks for it.
    EXPECT_STREQ(std::getenv("LANGUAGE"), "zh_CN");
    // "System" still means what the player's environment says, not what the game wrote there.
    EXPECT_EQ(Translation::SystemLanguages(), (std::vector<std::string>{"de", "en"}));
    Translation::SetLanguage({});
    EXPECT_STREQ(std::getenv("LANGUAGE"), "de:en");
}

TEST_F(CatalogueTest, ACaptionFollowsTheLanguageAndATextSetAsItIsDoesNot) {
    auto& caption = engine::CreateGameObject("Caption").AddComponent<engine::ui::Text>();
    auto& plain = engine::CreateGameObject("Plain").AddComponent<engine::ui::Text>();
    caption.SetCaption("Shop");
    plain.SetText("Shop");
    EXPECT_EQ(caption.GetText(), "Shop");
    const int before = Translation::Generation();
    Translation::SetLanguage(LanguageChoice::kChinese);
    EXPECT_NE(Translation::Generation(), before);
    EXPECT_EQ(caption.GetText(), "商店");
    EXPECT_EQ(plain.GetText(), "Shop");
    // SetText drops the caption, so the later change of language has nothing to look up and "12"
    // stays.
    caption.SetText("12");
    Translation::SetLanguage({});
    EXPECT_EQ(caption.GetText(), "12");
    EXPECT_TRUE(caption.Caption().empty());
}

}  // namespace
