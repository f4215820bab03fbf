/*
 * Holds the names and captions of the ball levels to a hand-written table. The table is compared
 * with the name computed for a level and with the paths in the catalogue, so generator and game
 * cannot drift apart unnoticed. Milestones are checked against the captions instead.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/tools/Generated.h"
#include "tools/artgen/LevelNames.h"

namespace {

// Level by level, the number texture the game asks for.
const char* const kExpected[artgen::kLevelCount] = {
    "ball_2_color",     "ball_4_color",     "ball_8_color",     "ball_16_color",
    "ball_32_color",    "ball_64_color",    "ball_128_color",   "ball_256_color",
    "ball_512_color",   "ball_1024_color",  "ball_2048_color",  "ball_4096_color",
    "ball_8K_color",    "ball_16K_color",   "ball_32K_color",   "ball_64K_color",
    "ball_128K_color",  "ball_256K_color",  "ball_512K_color",  "ball_1024K_color",
    "ball_2048K_color", "ball_4096K_color", "ball_8M_color",    "ball_16M_color",
    "ball_32M_color",   "ball_64M_color",   "ball_128M_color",  "ball_256M_color",
    "ball_512M_color",  "ball_1024M_color", "ball_2048M_color", "ball_4096M_color",
};

// Levels count from 1 and the table from 0: level 13 reads entry 12, "ball_8K_color", the first
// name with a K.
TEST(LevelNames, EveryLevelNamesItsNumberTexture) {
    for (int level = 1; level <= artgen::kLevelCount; ++level)
        EXPECT_EQ(artgen::NumberTextureName(level), kExpected[level - 1]) << "level " << level;
}

// Comparing whole sets catches a missing texture as well as an extra one, whatever order the
// catalogue lists them in.
TEST(LevelNames, TheCatalogueHasExactlyTheNumberTexturesOfTheLevels) {
    std::set<std::string> inCatalogue;
    for (const auto& r : artgen::Catalogue())
        if (r.path.starts_with("Textures/ballNum/")) inCatalogue.insert(r.path);
    std::set<std::string> expected;
    for (const char* name : kExpected)
        expected.insert(std::string("Textures/ballNum/") + name);
    EXPECT_EQ(inCatalogue, expected);
}

// Comparing the two answers for each level fails both on a missed milestone and on a false one.
TEST(LevelNames, OnlyThe2048LevelsAreMilestones) {
    for (int level = 1; level <= artgen::kLevelCount; ++level)
        EXPECT_EQ(artgen::IsMilestone(level), artgen::LevelCaption(level).starts_with("2048"))
            << "level " << level;
}

}  // namespace
