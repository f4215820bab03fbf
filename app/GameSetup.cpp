#include "app/GameSetup.h"

#include "app/layout/MainScene.h"
#include "app/layout/Prefabs.h"
#include "app/layout/SplashScene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioLoaders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderLoaders.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "game/battle/BattleManager.h"
#include "game/ui/HomePanel.h"
#include "game/ui/UIManager.h"

namespace app {

engine::PhysicsSettings GamePhysicsSettings() {
    // The board keeps its bodies in one plane (z frozen), which stacks calmly with fewer solver
    // passes than free 3D piles need.
    engine::PhysicsSettings physics;
    physics.solverIterations = 10;
    return physics;
}

void InstallGame(engine::Engine& engine, const GameSetupOptions& options) {
    engine::RegisterRenderLoaders();
    engine::ui::Font::RegisterResourceLoader();
    engine.AddModule<engine::PhysicsWorld>(engine.GetWorld(), GamePhysicsSettings());
    engine.AddModule<engine::ui::EventSystem>();
    engine.AddModule<engine::TweenManager>();
    engine::RegisterAudioLoaders();
    engine::Audio::Install(
        engine, options.window ? engine::AudioOutput::Device : engine::AudioOutput::Recorder);
    layout::RegisterLayersAndMeshes();
    layout::RegisterPrefabs();
    engine.RegisterScene("Splash", layout::BuildSplashScene);
    engine.RegisterScene("Main", layout::BuildMainScene);
}

game::GameType ModeFromName(const std::string& name) {
    if (name == "cube") return game::GameType::Cube;
    if (name == "cubesz") return game::GameType::CubeSZ;
    if (name == "classic") return game::GameType::Classic;
    return game::GameType::Ball;
}

const char* ModeName(game::GameType type) {
    switch (type) {
        case game::GameType::Ball:
            return "ball";
        case game::GameType::Cube:
            return "cube";
        case game::GameType::CubeSZ:
            return "cubesz";
        case game::GameType::Classic:
            return "classic";
    }
    return "ball";
}

void StartMode(game::GameType type) {
    if (game::HomePanel* home = game::UIManager::Instance().HomePanel.Get()) {
        home->SetMode(type);
        return;
    }
    game::BattleManager::Instance().gameType = type;
    game::BattleManager::Instance().StartGame();
}

}  // namespace app
