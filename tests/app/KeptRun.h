// A run of the player's own, as the executable starts it: recorded in memory from its first
// frame, its games kept in replays/ when they end. Shared by the tests of kept games.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/AutoPlayer.h"
#include "app/GameRecording.h"
#include "app/GameSetup.h"
#include "app/ReplayKeeper.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameBoot.h"

namespace testsupport {

struct KeptRun {
    // With `mode`, the built-in player plays that mode from the first frame on.
    KeptRun(const std::filesystem::path& data, std::optional<game::GameType> mode,
            std::uint32_t seed = 5) {
        engine::EngineConfig cfg;
        cfg.dataPath = data;
        cfg.assetRoots = AssetRoots();
        cfg.seed = seed;
        cfg.recordInMemoryBytes = app::ReplayKeeper::kMaxRunBytes;
        engine = std::make_unique<engine::Engine>(std::move(cfg));
        keeper.emplace(*engine, data,
                       app::DescribeStart(data, mode ? app::ModeName(*mode) : "cube", seed));
        EXPECT_TRUE(BootGame(*engine));
        if (!mode) return;
        auto& player = engine::CreateGameObject("AutoPlayer");
        player.AddComponent<app::AutoPlayer>();
        engine::DontDestroyOnLoad(player);
        app::StartMode(*mode);
    }
    // A press and a release at the button's centre, a frame each.
    void Click(const engine::ui::Button& button) {
        const auto& rt = dynamic_cast<const engine::ui::RectTransform&>(button.GetTransform());
        const auto c = rt.WorldCorners();
        for (auto type :
             {engine::InputEvent::Type::PointerDown, engine::InputEvent::Type::PointerUp}) {
            engine::InputEvent e;
            e.type = type;
            e.position = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
            engine::Input::Inject(e);
            engine->Run(1);
        }
    }
    std::unique_ptr<engine::Engine> engine;
    std::optional<app::ReplayKeeper> keeper;
};

}  // namespace testsupport
