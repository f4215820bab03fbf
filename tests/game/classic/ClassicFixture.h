// The whole game, headless, started in the classic mode: the scene "Main", the HUD, the panels
// and the 4 × 4 board, with fresh data singletons on a fresh data folder. Boards are laid out
// top row first, so a table reads like the screen; 0 is an empty cell, n a tile of level n.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleManager.h"
#include "game/battle/CubeManager.h"
#include "game/classic/ClassicBattleManager.h"
#include "game/classic/ClassicCube.h"
#include "game/classic/ClassicCubeManager.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "game/foundation/ObjectPool.h"
#include "game/ui/GamePanel.h"
#include "game/ui/OverPanel.h"
#include "game/ui/UIManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameBoot.h"

namespace classictest {

using Board = std::array<std::array<int, 4>, 4>;  // [row from the top][column]
using game::DirType;

// A tile's flight and the new tile's wait are 0.2 s each (12 frames); the pop and the wobble
// last 0.5 s. This many frames leaves every motion of one swipe finished.
inline constexpr int kSettleFrames = 45;

inline const char* Name(DirType d) {
    switch (d) {
        case DirType::Left:
            return "Left";
        case DirType::Right:
            return "Right";
        case DirType::Up:
            return "Up";
        case DirType::Down:
            return "Down";
    }
    return "?";
}

// Cell i of a lane, counted from the side a swipe in `dir` moves the tiles towards.
inline std::pair<int, int> LaneCell(DirType dir, int lane, int i) {
    switch (dir) {
        case DirType::Left:
            return {i, lane};
        case DirType::Right:
            return {3 - i, lane};
        case DirType::Down:
            return {lane, i};
        case DirType::Up:
            return {lane, 3 - i};
    }
    return {0, 0};
}

class ClassicTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BootGame();
    }

    // The executable's start: install, load "Main", one frame for the panels to bind their
    // buttons, then the home screen's Classic button.
    void BootGame() {
        ASSERT_TRUE(testsupport::BootGame(Engine()));
        app::StartMode(game::GameType::Classic);
        RunFrames(1);
    }
    // Quits and starts the game again on the same data folder.
    void RestartGame() {
        StartEngine();
        BootGame();
    }

    game::ClassicBattleManager& Classic() { return game::ClassicBattleManager::Instance(); }
    game::ClassicCubeManager& Grid() { return game::ClassicCubeManager::Instance(); }
    game::OverPanel& Over() { return *game::UIManager::Instance().OverPanel; }
    game::GamePanel& Hud() { return *game::UIManager::Instance().GamePanel; }
    game::ModelInfo& Model() { return game::GameData::Instance().ModelInfo(); }

    // An empty board: every tile back in the pool, a new grid.
    void ClearBoard() {
        Classic().CleanAllCube();
        Grid().Init(4, 4);
    }
    void SetBoard(const Board& rows) {
        ClearBoard();
        for (int r = 0; r < 4; ++r)
            for (int x = 0; x < 4; ++x)
                if (int level = rows[r][x]; level > 0) Classic().CreateCube(x, 3 - r, level);
    }
    // Two 1024s merged into 2048, settled: the game is won and its banner is up.
    void MergeToTheWin() {
        SetBoard({{
            {0, 0, 0, 0},
            {0, 0, 0, 0},
            {0, 0, 0, 0},
            {10, 10, 0, 0},
        }});
        Classic().Merge(DirType::Left);
        RunFrames(kSettleFrames);
    }
    // Places a line of levels on one lane, cell 0 on the side `dir` moves towards.
    void SetLane(DirType dir, int lane, const std::array<int, 4>& line) {
        for (int i = 0; i < 4; ++i) {
            if (line[i] == 0) continue;
            const auto [x, y] = LaneCell(dir, lane, i);
            Classic().CreateCube(x, y, line[i]);
        }
    }
    Board Levels() {
        Board b{};
        for (int r = 0; r < 4; ++r)
            for (int x = 0; x < 4; ++x)
                if (game::ClassicCube* t = Grid().At(x, 3 - r)) b[r][x] = t->levelNum;
        return b;
    }
    int Level(int x, int y) {
        game::ClassicCube* t = Grid().At(x, y);
        return t ? t->levelNum : 0;
    }
    int TileCount() {
        int n = 0;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                n += Grid().At(x, y) ? 1 : 0;
        return n;
    }
    // Tiles out of the pool, whether or not a cell holds them.
    std::vector<engine::GameObject*> LiveTiles() {
        return game::ObjectPool::Instance()
            .GetSubPoolActive("ClassicCube")
            .value_or(std::vector<engine::GameObject*>{});
    }
    // Every tile in the grid knows its cell and stands on it at its full size, and no other tile
    // is out of the pool (a merged partner went back).
    void ExpectTilesRestOnTheirCells() {
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                game::ClassicCube* t = Grid().At(x, y);
                if (!t) continue;
                SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
                EXPECT_EQ(t->x, x);
                EXPECT_EQ(t->y, y);
                EXPECT_FALSE(t->IsUpgrade);
                const engine::Vector3 p = t->GetTransform().Position();
                const engine::Vector3 cell = Classic().GetPos(x, y);
                EXPECT_NEAR(p.x, cell.x, 1e-4f);
                EXPECT_NEAR(p.y, cell.y, 1e-4f);
                EXPECT_NEAR(p.z, cell.z, 1e-4f);
                EXPECT_NEAR(t->GetTransform().LocalScale().x, t->size, 1e-4f) << "popped to size";
            }
        }
        EXPECT_EQ(static_cast<int>(LiveTiles().size()), TileCount());
    }

    std::string ArchivePath() const { return (DataDir() / "persistentInfo.json").string(); }
    // The archive on disk once every save handed to the writer has landed.
    std::string ArchiveText() const {
        engine::FileWriter::FlushCurrent();
        return engine::ReadWholeFile(ArchivePath()).value_or("");
    }
    // The saved classic board as (level, x, y) triples, in saved order.
    std::vector<std::array<float, 3>> SavedBoard() {
        std::vector<std::array<float, 3>> out;
        if (const auto& list = Model().CubeDataList)
            for (const game::CubeInfo& c : *list)
                out.push_back({static_cast<float>(c.level), c.x, c.y});
        return out;
    }
    // What the saved board should be for the grid as it stands.
    std::vector<std::array<float, 3>> GridAsSaved() {
        std::vector<std::array<float, 3>> out;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                if (int l = Level(x, y))
                    out.push_back(
                        {static_cast<float>(l), static_cast<float>(x), static_cast<float>(y)});
        return out;
    }

    // ---- Input, one frame per event ----------------------------------------------------------
    static void Inject(engine::InputEvent::Type type, engine::Vector2 at) {
        engine::InputEvent e;
        e.type = type;
        e.position = at;
        engine::Input::Inject(e);
    }
    void PointerDown(engine::Vector2 at) {
        Inject(engine::InputEvent::Type::PointerDown, at);
        RunFrames(1);
    }
    void PointerMove(engine::Vector2 at) {
        Inject(engine::InputEvent::Type::PointerMove, at);
        RunFrames(1);
    }
    void PointerUp(engine::Vector2 at) {
        Inject(engine::InputEvent::Type::PointerUp, at);
        RunFrames(1);
    }
    void Tap(engine::Vector2 at) {
        PointerDown(at);
        PointerUp(at);
    }
    void PressKey(engine::KeyCode key) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::Key;
        e.key = key;
        engine::Input::Inject(e);
        RunFrames(1);
    }
    static bool PointerOverUi() {
        engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
        return events && events->IsPointerOverGameObject();
    }
    // A screen point over the middle of the board, clear of every HUD control.
    static engine::Vector2 BoardPoint() { return {270.0f, 430.0f}; }
    // The screen centre of a control.
    static engine::Vector2 CentreOf(engine::Component& control) {
        auto& rt = dynamic_cast<engine::ui::RectTransform&>(control.GetTransform());
        const auto corners = rt.WorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    void Click(engine::Component& control) { Tap(CentreOf(control)); }
};

}  // namespace classictest
