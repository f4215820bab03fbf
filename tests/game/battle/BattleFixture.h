// The board modes played through the engine: the shipped tables, the main scene, real physics,
// pointer input injected like a player's, a fixed seed and a fixed 1/60 s per frame.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/layout/Prefabs.h"
#include "engine/audio/Audio.h"
#include "engine/core/FileWriter.h"
#include "engine/core/Files.h"
#include "engine/core/HeadlessBackend.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleManager.h"
#include "game/battle/Cube.h"
#include "game/battle/CubeManager.h"
#include "game/battle/SceneObjItem.h"
#include "game/classic/ClassicCubeManager.h"
#include "game/data/GameData.h"
#include "game/data/StaticData.h"
#include "game/foundation/ObjectPool.h"
#include "game/ui/UIManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/GameBoot.h"

namespace battletest {

using engine::Vector2;
using engine::Vector3;
using game::BattleManager;
using game::Cube;
using game::GameType;
using Board = app::layout::Board;

inline int FramesFor(float seconds) {
    return static_cast<int>(std::lround(seconds * 60.0f));
}

// A point in the middle of the screen, where no control of the HUD lies.
inline Vector2 BoardPoint(float dx = 0.0f) {
    return {270.0f + dx, 430.0f};
}

class BattleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BootGame();
    }

    // Fresh data singletons, the game installed, the main scene loaded and one frame run (the
    // panels bind their buttons when they start).
    void BootGame() { ASSERT_TRUE(testsupport::BootGame(Engine())); }

    // A second start of the game on the same data folder.
    void RestartGame() {
        StartEngine();
        BootGame();
    }

    void StartMode(GameType type) {
        app::StartMode(type);
        RunFrames(1);
    }

    BattleManager& Battle() { return BattleManager::Instance(); }
    game::GameData& Data() { return game::GameData::Instance(); }
    game::ModelInfo& Model() { return Data().ModelInfo(); }
    game::UIManager& Ui() { return game::UIManager::Instance(); }
    std::vector<Cube*> Registered() { return game::CubeManager::Instance().Snapshot(); }
    bool IsRegistered(const Cube* c) {
        for (Cube* r : Registered())
            if (r == c) return true;
        return false;
    }
    int Vibrations() {
        return dynamic_cast<engine::HeadlessBackend&>(Engine().GetBackend()).Vibrations();
    }
    int Played(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::Audio::Current()->PlayedClips())
            n += p.clip == clip ? 1 : 0;
        return n;
    }
    // The archive on disk once every save handed to the writer has landed.
    std::string ArchiveText() {
        engine::FileWriter::FlushCurrent();
        return engine::ReadWholeFile((DataDir() / "persistentInfo.json").string()).value_or("");
    }
    Vector3 CameraPosition() { return engine::Camera::Main()->GetTransform().Position(); }
    float SpawnY() { return Battle().map1->origin->Position().y; }

    // A free body of `level` at `at`, as a restored board makes them. The held body (if any)
    // stays the held body.
    Cube& Place(int level, Vector3 at) {
        BattleManager& b = Battle();
        engine::Ref<Cube> held = b.cube;
        b.CreateCube(level, false);
        Cube& c = *b.cube.Get();
        c.GetTransform().SetPosition(at);
        c.OpenRigidbody();
        b.cube = held;
        return c;
    }
    // A body that takes part in contacts and scans like a free one but does not move: part of a
    // prepared pile that must stay exactly where it was put.
    Cube& PlaceFixed(int level, Vector3 at) {
        Cube& c = Place(level, at);
        c.rbody->SetIsKinematic(true);
        c.rbody->SetUseGravity(false);
        return c;
    }
    // A cube game waiting for its first drop, with a fixed body of another number touching the
    // held one: the held body's release is refused for it.
    Cube& BodyInTheWayOfTheHeld() {
        StartMode(GameType::Cube);
        EXPECT_TRUE(RunUntil([&] { return Battle().cube.Get() != nullptr; }, 1.0f));
        Settle(0.5f);
        const Cube* held = Battle().cube.Get();
        const int level = held->levelNum == 5 ? 6 : 5;
        const float reach = (Battle().GetSize(level) + Battle().GetSize(held->levelNum)) * 0.5f;
        return PlaceFixed(level, {reach - 0.1f, SpawnY(), 0.0f});
    }
    // Two free bodies of one level side by side in the air, just touching: they meet at the next
    // physics step with exactly the same speed, and the one placed first claims the pair.
    std::pair<Cube*, Cube*> PlacePair(int level, Vector3 centre) {
        const float half = Battle().GetSize(level) * 0.5f - 0.001f;
        Cube& left = Place(level, centre - Vector3(half, 0, 0));
        Cube& right = Place(level, centre + Vector3(half, 0, 0));
        return {&left, &right};
    }

    void Settle(float seconds) { RunFrames(FramesFor(seconds)); }
    // Runs frames until `done` holds (checked after each frame); false when it never did.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        for (int i = 0; i < FramesFor(maxSeconds); ++i) {
            RunFrames(1);
            if (done()) return true;
        }
        return false;
    }

    // Pointer input, in screen pixels; each event applies at the start of the next frame.
    static void Inject(engine::InputEvent::Type type, Vector2 at) {
        engine::InputEvent e;
        e.type = type;
        e.position = at;
        engine::Input::Inject(e);
    }
    void PointerDown(Vector2 at) {
        Inject(engine::InputEvent::Type::PointerDown, at);
        RunFrames(1);
    }
    void PointerMove(Vector2 at) {
        Inject(engine::InputEvent::Type::PointerMove, at);
        RunFrames(1);
    }
    void PointerUp(Vector2 at) {
        Inject(engine::InputEvent::Type::PointerUp, at);
        RunFrames(1);
    }
    // The back key (Escape on the desktop).
    void PressBack() {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::Key;
        e.key = engine::KeyCode::Escape;
        engine::Input::Inject(e);
        RunFrames(1);
    }
    // Press and release on the spot: drops the held body where it is.
    void Drop() {
        PointerDown(BoardPoint());
        PointerUp(BoardPoint());
    }
    static Vector2 CentreOf(const engine::Component& control) {
        const auto& rt = dynamic_cast<const engine::ui::RectTransform&>(control.GetTransform());
        const auto corners = rt.WorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // A tap with a finger on the control's place on the screen (whatever is there receives it).
    void Tap(const engine::Component& control) {
        const Vector2 at = CentreOf(control);
        Inject(engine::InputEvent::Type::TouchDown, at);
        RunFrames(1);
        Inject(engine::InputEvent::Type::TouchUp, at);
        RunFrames(1);
    }
    // The same with the mouse.
    void Click(const engine::Component& control) {
        const Vector2 at = CentreOf(control);
        PointerDown(at);
        PointerUp(at);
    }

    static bool Active(const engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    template <class T>
    static bool Active(const engine::Ref<T>& c) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return Active(c.Get());
        } else {
            return c && c->GetGameObject().ActiveInHierarchy();
        }
    }
};

}  // namespace battletest
