// The game in Simplified Chinese, drawn for real through SDL's GL context with the system's
// CJK font: a walk through every panel of every mode, portrait and landscape. On each screen
// every text shown is Chinese (or a number or symbol), every caption's message is in the
// catalogue, and no glyph was drawn as a stand-in for one that no font had. With
// DOUBLEDROP_SHOTS_DIR set, each screen is also saved there as a PNG. Needs a display (run it
// under xvfb-run).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/Input.h"
#include "engine/core/Translation.h"
#include "engine/platform/SdlBackend.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/MissingGlyphs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battle/CubeManager.h"
#include "game/classic/ClassicCubeManager.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "game/ui/AwardPanel.h"
#include "game/ui/ColourPanel.h"
#include "game/ui/DailyPanel.h"
#include "game/ui/DialPanel.h"
#include "game/ui/ExitPanel.h"
#include "game/ui/GamePanel.h"
#include "game/ui/LanguageChoice.h"
#include "game/ui/OverPanel.h"
#include "game/ui/PropsPanel.h"
#include "game/ui/SetPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"
#include "tests/engine/platform/DisplayStackLeaks.h"
#include "tests/support/DisplayGame.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

struct ScreenSize {
    int width;
    int height;
    const char* name;
};

// English that may stay on a Chinese screen: the language row names English in English.
bool MayStayEnglish(const std::string& text) {
    return text == "English";
}

bool HasLatinLetters(const std::string& text) {
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

// "X3", the panels' count of props: a multiplication sign, not a word.
bool IsCount(const std::string& text) {
    return text.size() > 1 && text[0] == 'X' &&
           text.find_first_not_of("0123456789", 1) == std::string::npos;
}

class ChineseScreensTest : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        testsupport::DisplayGame game;
        // The build tree's catalogues, chosen as the player would in the settings.
        const std::string why =
            testsupport::StartDisplayGame(game, dataDir, GetParam().width, GetParam().height, [] {
                engine::Translation::Bind(app::kTextDomain, DOUBLEDROP_TEST_LOCALE_DIR);
                game::LanguageChoice::Store(game::LanguageOption::SimplifiedChinese);
                game::LanguageChoice::Apply();
            });
        m_engine = std::move(game.engine);
        renderer = game.renderer;
        if (why.find("no display") == 0) GTEST_SKIP() << why;
        ASSERT_EQ(why, "");
        ASSERT_EQ(engine::Translation::Language(), game::LanguageChoice::kChinese);
        Run(1);
        engine::ui::MissingGlyphs::Reset();
    }
    void TearDown() override {
        engine::Translation::SetLanguage({});
        testsupport::DisplayStackLeaks quiet;
        m_engine.reset();
    }

    void Run(int frames) {
        testsupport::DisplayStackLeaks quiet;
        m_engine->Run(frames);
    }
    void Click(const engine::Component& control) { testsupport::Click(*m_engine, control); }
    game::UIManager& Ui() { return game::UIManager::Instance(); }

    // The screen as it stands, checked (and saved when asked).
    void Check(const std::string& screen) {
        Run(40);
        SCOPED_TRACE(screen + " at " + GetParam().name);
        int shown = 0;
        for (engine::ui::Text* t : m_engine->GetWorld().FindObjectsOfType<engine::ui::Text>()) {
            const std::string& text = t->GetText();
            if (text.empty() || t->GetColor().a <= 0.0f ||
                engine::ui::CanvasGroup::EffectiveAlpha(t->GetGameObject()) <= 0.0f)
                continue;
            ++shown;
            SCOPED_TRACE("the text \"" + text + "\" of " + t->GetGameObject().name);
            if (!t->Caption().empty() && HasLatinLetters(t->Caption())) {
                const char* msgid = t->Caption().c_str();
                EXPECT_NE(engine::Translation::Get(msgid), msgid) << "not in the catalogue";
            }
            EXPECT_TRUE(!HasLatinLetters(text) || IsCount(text) || MayStayEnglish(text))
                << "shown untranslated";
        }
        EXPECT_GT(shown, 0);
        EXPECT_EQ(engine::ui::MissingGlyphs::Count(), 0u) << "glyphs no font has were drawn";
        if (const char* dir = std::getenv("DOUBLEDROP_SHOTS_DIR")) {
            const std::string file =
                (std::filesystem::path(dir) / (screen + "_" + GetParam().name + ".png")).string();
            EXPECT_TRUE(renderer->SaveScreenshot(file)) << file;
        }
    }

    testsupport::LogCapture log;
    testsupport::TempDir dataDir{"chinese-screens"};
    std::unique_ptr<engine::Engine> m_engine;
    engine::Renderer* renderer = nullptr;
};

TEST_P(ChineseScreensTest, EveryPanelSpeaksChineseWithEveryGlyphDrawn) {
    Check("home");
    Ui().SetPanel->Show();
    Check("settings");
    Ui().ColourPanel->Show();
    Check("colour_cubes");
    Ui().ColourPanel->Close();
    Ui().SetPanel->Close();
    Ui().DailyPanel->Show();
    Check("daily");
    Ui().DailyPanel->Close();
    Ui().ShopPanel->Show();
    Check("shop");
    Ui().ShopPanel->Close();
    Ui().DialPanel->Show();
    Check("dial");
    Ui().DialPanel->Close();
    Ui().ExitPanel->Show();
    Check("exit");
    Ui().ExitPanel->Close();
    Run(2);
    const std::pair<game::GameType, const char*> modes[] = {{game::GameType::Ball, "ball"},
                                                            {game::GameType::Cube, "cube"},
                                                            {game::GameType::CubeSZ, "cubesz"}};
    for (const auto& [type, name] : modes) {
        app::StartMode(type);
        Check(std::string("start_") + name);
        Click(*Ui().StartPanel->startBtn);
        Check(std::string("hud_") + name);
    }
    Ui().propsPanel->Show();
    Check("props");
    Ui().propsPanel->Close();
    Click(*Ui().GamePanel->startAgainBtn);
    Check("restart");
    Click(*Ui().GamePanel->backBtn);
    Ui().OverPanel->Show(false, false);
    Check("gameover");
    Ui().OverPanel->Close();
    const auto packs = game::StaticData::Instance().GetPropShowInfoList();
    ASSERT_FALSE(packs.empty());
    Ui().AwardPanel->ShowAward(packs.back());
    Check("award");
    Ui().AwardPanel->Close();
    app::StartMode(game::GameType::Classic);
    Check("classic");
    Ui().OverPanel->Show(false, false);
    Check("gameover_classic");
}

// The settings row switches the language at once: every caption follows, and back again.
TEST_P(ChineseScreensTest, TheLanguageRowSwitchesEveryCaptionAtOnce) {
    game::SetPanel& set = *Ui().SetPanel.Get();
    set.Show();
    Run(2);
    auto title = [&] {
        for (engine::ui::Text* t : m_engine->GetWorld().FindObjectsOfType<engine::ui::Text>())
            if (t->Caption() == "Settings") return t->GetText();
        return std::string("(none)");
    };
    EXPECT_EQ(title(), "设置");
    EXPECT_EQ(set.languageText->GetText(), "简体中文");
    // The row lies down the settings' scrolling list: brought into view as a player would.
    set.rows->ScrollIntoView(
        dynamic_cast<const engine::ui::RectTransform&>(set.languageBtn->GetTransform()));
    Run(1);
    Click(*set.languageBtn);  // 简体中文 → System (English here)
    EXPECT_EQ(set.languageText->GetText(), "System");
    EXPECT_EQ(title(), "Settings");
    Click(*set.languageBtn);  // → English
    EXPECT_EQ(set.languageText->GetText(), "English");
    EXPECT_EQ(game::LanguageChoice::Stored(), game::LanguageOption::English);
    Click(*set.languageBtn);  // → 简体中文
    EXPECT_EQ(title(), "设置");
    EXPECT_EQ(engine::ui::MissingGlyphs::Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Screens, ChineseScreensTest,
                         ::testing::Values(ScreenSize{540, 960, "portrait"},
                                           ScreenSize{1280, 720, "landscape"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
