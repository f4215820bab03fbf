#include "app/GameSetup.h"

#include <utility>

#include "app/AssetLocation.h"
#include "app/layout/MainScene.h"
#include "app/layout/Prefabs.h"
#include "app/layout/ShopLayout.h"
#include "app/layout/SplashScene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioLoaders.h"
#include "engine/core/Log.h"
#include "engine/core/Translation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderLoaders.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FallbackFont.h"
#include "engine/ui/Font.h"
#include "game/battle/BattleManager.h"
#include "game/data/GameData.h"
#include "game/sdk/SdkLoader.h"
#include "game/ui/HomePanel.h"
#include "game/ui/LanguageChoice.h"
#include "game/ui/UIManager.h"

namespace app {

engine::PhysicsSettings GamePhysicsSettings() {
    engine::PhysicsSettings physics;
    // The board is 9.5 units from the spawn point down to the barrier, tall for bodies half a
    // unit wide: under Earth's 9.81 a drop took 1.4 s and looked like slow motion, and the
    // shuffle ball's one second ran out before it reached a low pile. At 28 a drop from the
    // spawn lands on the barrier in 0.8 s.
    physics.gravity = {0.0f, -28.0f, 0.0f};
    // The board keeps its bodies in one plane (z frozen), which stacks calmly with fewer solver
    // passes than free 3D piles need; but at that gravity the weight of a full board takes 15 to
    // reach the barrier (with 10, a board of 100 boxes shifts when it lands and never sleeps).
    physics.solverIterations = 15;
    // No split impulse on the board. At this gravity a full pile presses its contacts deeper
    // than the split threshold, and a contact past it is corrected by the position pass alone,
    // which carries nothing over to the next step: the velocity passes never take up the pile's
    // weight, so its bottom row swings between falling and being pushed back and sinks into the
    // barrier and the walls, ever deeper (0.3 to 0.8 units in long sessions, far enough for a
    // body's centre to leave the board). With every contact in the velocity passes the pile's
    // weight is carried and its bottom row stays within a few hundredths of the faces.
    physics.splitImpulse = false;
    // The shop's preview stage steps beside the board without touching a bit of it.
    physics.isolatedLayers = 1u << layout::ShopStage::kLayer;
    return physics;
}

void BindTranslations() {
    static bool bound = false;
    if (std::exchange(bound, true)) return;
    const std::string catalogue = std::string(kTextDomain) + ".mo";
    if (auto dir = FindLocale(ExecutableDir(), game::LanguageChoice::kChinese, catalogue)) {
        engine::Translation::Bind(kTextDomain, *dir);
        return;
    }
    engine::Log::Warning("Translation: no catalogues beside " + ExecutableDir().string() +
                         "; the game speaks English");
}

void InstallGame(engine::Engine& engine, const GameSetupOptions& options) {
    // fontconfig's tag for Simplified Chinese: its fonts draw every character the catalogue uses
    // (and the language row's "简体中文" in an English game).
    engine::ui::FallbackFont::UseSystemFontFor("zh-cn");
    if (options.playerLanguage) {
        BindTranslations();
        game::LanguageChoice::Apply();
    }
    engine::RegisterRenderLoaders();
    engine::ui::Font::RegisterResourceLoader();
    engine.AddModule<engine::PhysicsWorld>(engine.GetWorld(), GamePhysicsSettings());
    engine.AddModule<engine::ui::EventSystem>();
    engine.AddModule<engine::TweenManager>();
    engine::RegisterAudioLoaders();
    engine::Audio::Install(
        engine, options.window ? engine::AudioOutput::Device : engine::AudioOutput::Recorder);
    layout::RegisterLayersAndMeshes();
    layout::RegisterShopLayer();
    layout::RegisterPrefabs();
    engine.RegisterScene("Splash", layout::BuildSplashScene);
    engine.RegisterScene("Main", [kept = options.keptGames] { layout::BuildMainScene(kept); });
}

void StartSdk() {
    // Once the engine can make scene objects: the dispatch component lives across scene loads.
    // Without the native library the game plays on (one warning says so).
    vexo::SdkLoader::init();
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

void StartDaily(const std::string& date) {
    if (game::HomePanel* home = game::UIManager::Instance().HomePanel.Get()) {
        home->StartDaily(date);
        return;
    }
    game::BattleManager::Instance().gameType = game::GameType::Ball;
    game::GameData::Instance().BeginDaily(date);
    game::BattleManager::Instance().StartGame();
}

}  // namespace app
