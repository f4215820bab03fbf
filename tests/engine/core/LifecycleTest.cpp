#include <gtest/gtest.h>

#include "engine/core/Engine.h"

TEST(Smoke, Builds) {
    engine::EngineConfig cfg;
    cfg.dataPath = ::testing::TempDir() + "/smoke";
    engine::Engine e(std::move(cfg));
    e.Run(3);
    EXPECT_EQ(e.FramesRun(), 3);
}
