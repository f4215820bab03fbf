// Colour Cubes for every colour vision: the palettes the game loads keep the first ten levels
// apart as each vision sees them, and the settings change the cubes on the board at once.
#include <cstdio>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/CubeLook.h"
#include "game/ui/ColourPanel.h"
#include "game/ui/GamePanel.h"
#include "game/ui/SetPanel.h"
#include "tests/game/battle/BattleFixture.h"
#include "tools/colour/ColourScience.h"

namespace battletest {
namespace {

using game::ColourVision;
using game::CubeLook;

constexpr double kBound = 12.0;

struct Column {
    ColourVision palette;
    colour::Vision vision;
};

colour::Vision SimulationOf(ColourVision v) {
    switch (v) {
        case ColourVision::Protanopia:
            return colour::Vision::Protanopia;
        case ColourVision::Deuteranopia:
            return colour::Vision::Deuteranopia;
        case ColourVision::Tritanopia:
            return colour::Vision::Tritanopia;
        case ColourVision::Normal:
            break;
    }
    return colour::Vision::Normal;
}

constexpr ColourVision kVisions[] = {ColourVision::Normal, ColourVision::Protanopia,
                                     ColourVision::Deuteranopia, ColourVision::Tritanopia};

class CubeLookTest : public BattleTest {
protected:
    // Levels 1 to 10 as the game colours Colour Cubes with `v` stored.
    std::vector<colour::Srgb> Palette(ColourVision v) {
        CubeLook::StoreVision(v);
        std::vector<colour::Srgb> out;
        for (int level = 1; level <= CubeLook::kPaletteSize; ++level) {
            const engine::Color c = Battle().GetColor(level);
            out.push_back({c.r, c.g, c.b});
        }
        return out;
    }

    static bool Same(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f &&
               std::abs(a.b - b.b) < 1e-4f;
    }
};

// The table the note shows: for each palette the game uses, its closest two levels in each
// vision. Each palette must keep every two levels at least 12 apart in its own vision; the
// default one, kept for normal vision, is known to fail in the other three.
TEST_F(CubeLookTest, EachPaletteKeepsTheFirstTenLevelsApartInItsOwnVision) {
    StartMode(GameType::Cube);
    std::string table =
        "palette        | normal          | protanopia      | deuteranopia    | "
        "tritanopia\n";
    double defaultIn[4] = {};
    for (ColourVision palette : kVisions) {
        const std::vector<colour::Srgb> colours = Palette(palette);
        char row[64];
        std::snprintf(row, sizeof row, "%-14s",
                      palette == ColourVision::Normal ? "default" : CubeLook::Name(palette));
        table += row;
        for (colour::Vision seen : colour::kVisions) {
            const colour::Closest c = colour::ClosestPair(colours, seen, 15.0);
            std::snprintf(row, sizeof row, " | %5.2f (%2d,%2d) %2d", c.deltaE, c.first + 1,
                          c.second + 1, c.pairsBelow);
            table += row;
            if (palette == ColourVision::Normal) defaultIn[static_cast<int>(seen)] = c.deltaE;
        }
        table += "\n";
        const colour::Closest own = colour::ClosestPair(colours, SimulationOf(palette));
        EXPECT_GE(own.deltaE, kBound)
            << CubeLook::Name(palette) << ": levels " << own.first + 1 << " and " << own.second + 1;
        // Made for one vision, still clearly apart in normal vision.
        EXPECT_GE(colour::ClosestPair(colours, colour::Vision::Normal).deltaE, kBound)
            << CubeLook::Name(palette);
    }
    std::printf("Closest two of levels 1-10: min dE00 (levels) pairs below 15\n%s", table.c_str());
    EXPECT_NEAR(defaultIn[0], 17.55, 0.05);
    EXPECT_NEAR(defaultIn[1], 3.30, 0.05);
    EXPECT_NEAR(defaultIn[2], 2.98, 0.05);
    EXPECT_NEAR(defaultIn[3], 1.92, 0.05);
    for (int v = 1; v < 4; ++v)
        EXPECT_LT(defaultIn[v], kBound);
}

TEST_F(CubeLookTest, OnlyColourCubesChangeTheirColoursAndTheMilestoneStaysGrey) {
    StartMode(GameType::Cube);
    const engine::Color usualFirst = Battle().GetColor(1);
    const engine::Color grey = Battle().GetColor(11);
    CubeLook::StoreVision(ColourVision::Tritanopia);
    EXPECT_FALSE(Same(Battle().GetColor(1), usualFirst));
    EXPECT_TRUE(Same(Battle().GetColor(12), Battle().GetColor(1)));
    EXPECT_TRUE(Same(Battle().GetColor(11), grey));
    // The number modes keep the specified cycle: their numbers tell the level.
    EXPECT_TRUE(Same(Battle().GetColor(1, GameType::CubeSZ), usualFirst));
    EXPECT_TRUE(Same(Battle().GetColor(1, GameType::Ball), usualFirst));
}

TEST_F(CubeLookTest, TheSettingsRedressTheBoardAtOnceAndAreStored) {
    StartMode(GameType::Cube);
    Place(3, {0.0f, 2.0f, 0.0f});
    Place(6, {1.0f, 2.0f, 0.0f});
    Settle(0.5f);
    auto& ui = Ui();
    ui.SetPanel->Show();
    RunFrames(1);
    // The button is a row of the settings' scrolling list: brought into view as a player would.
    ui.SetPanel->rows->ScrollIntoView(
        dynamic_cast<const engine::ui::RectTransform&>(ui.SetPanel->colourBtn->GetTransform()));
    RunFrames(1);
    Click(*ui.SetPanel->colourBtn.Get());
    ASSERT_TRUE(ui.ColourPanel->IsShown());
    Click(*ui.ColourPanel->visionBtn.Get());
    EXPECT_EQ(engine::Settings::GetString(CubeLook::kVisionKey), "protanopia");
    EXPECT_EQ(ui.ColourPanel->visionText->GetText(), "Protanopia");
    Click(*ui.ColourPanel->symbolsToggle.Get());
    EXPECT_TRUE(CubeLook::SymbolsOn());
    Settle(0.3f);  // the colour fades over 0.2 s
    ASSERT_GE(Registered().size(), 3u);
    for (Cube* c : Registered()) {
        ASSERT_NE(c->material2(), nullptr);
        EXPECT_TRUE(Same(c->material2()->color, Battle().GetColor(c->levelNum)))
            << "level " << c->levelNum;
        EXPECT_EQ(c->material()->mainTexture, engine::Resources::Load<engine::Texture>(
                                                  CubeLook::SymbolTextureName(c->levelNum)))
            << "level " << c->levelNum;
    }
    // The HUD's NEXT cube wears the new look too.
    game::Cube* next = ui.GamePanel->nextCube.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(Same(next->material2()->color, Battle().GetColor(Battle().upcomingLevel)));
    EXPECT_EQ(next->material()->mainTexture, Battle().GetTexture(Battle().upcomingLevel));
    // Off again: the plain sheen, one texture for every level.
    Click(*ui.ColourPanel->symbolsToggle.Get());
    EXPECT_FALSE(CubeLook::SymbolsOn());
    EXPECT_EQ(Battle().GetTexture(3), Battle().GetTexture(6));
    for (Cube* c : Registered())
        EXPECT_EQ(c->material()->mainTexture, Battle().GetTexture(1));
    // Back closes only the Colour Cubes settings; the settings panel stays.
    PressBack();
    EXPECT_FALSE(ui.ColourPanel->IsShown());
    EXPECT_TRUE(ui.SetPanel->IsShown());

    RestartGame();
    EXPECT_EQ(CubeLook::StoredVision(), ColourVision::Protanopia);
}

TEST_F(CubeLookTest, AStoredVisionThatIsNoVisionIsNormal) {
    engine::Settings::SetString(CubeLook::kVisionKey, "purple");
    EXPECT_EQ(CubeLook::StoredVision(), ColourVision::Normal);
    EXPECT_TRUE(log.ContainsProblem(CubeLook::kVisionKey));
    CubeLook::StoreVision(ColourVision::Deuteranopia);
    EXPECT_EQ(CubeLook::StoredVision(), ColourVision::Deuteranopia);
    EXPECT_EQ(CubeLook::Next(ColourVision::Tritanopia), ColourVision::Normal);
}

TEST(CubeLook, APaletteTableThatCannotBeUsedLeavesThoseVisionsOut) {
    const std::string ten = R"(["#000000","#111111","#222222","#333333","#444444",
        "#555555","#666666","#777777","#888888","#999999"])";
    struct Case {
        std::string text;
        std::size_t kept;
    };
    const Case cases[] = {
        {R"({"protanopia":)" + ten + R"(,"deuteranopia":)" + ten + R"(,"tritanopia":)" + ten + "}",
         3},
        {R"({"protanopia":)" + ten + "}", 1},                           // two missing
        {R"({"protanopia":["#000000"],"tritanopia":)" + ten + "}", 1},  // too few
        {R"({"protanopia":)" + std::string(ten).replace(ten.find("#111111"), 7, "#111") + "}",
         0},                                              // a short form
        {R"({"tritanopia":[1,2,3,4,5,6,7,8,9,10]})", 0},  // not text
        {R"({"tritanopia":["#00000080","#111111","#222222","#333333","#444444",
            "#555555","#666666","#777777","#888888","#999999"]})",
         0},  // see-through
        {"[1, 2]", 0},
        {"{not json", 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const CubeLook::Palettes p = CubeLook::ParsePalettes(c.text, &error);
        EXPECT_EQ(p.size(), c.kept) << c.text;
        EXPECT_EQ(error.empty(), c.kept == 3) << c.text;
    }
    std::string error;
    const auto read = CubeLook::ParsePalettes(cases[0].text, &error);
    EXPECT_TRUE(read.at(ColourVision::Tritanopia)[1].r > 0.06f &&
                read.at(ColourVision::Tritanopia)[1].r < 0.07f);
}

}  // namespace
}  // namespace battletest
