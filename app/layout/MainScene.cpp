#include "app/layout/MainScene.h"

#include "app/layout/AwardLayout.h"
#include "app/layout/CameraFraming.h"
#include "app/layout/DailyLayout.h"
#include "app/layout/DialLayout.h"
#include "app/layout/ExitLayout.h"
#include "app/layout/HintLayout.h"
#include "app/layout/HomeLayout.h"
#include "app/layout/HudLayout.h"
#include "app/layout/OverLayout.h"
#include "app/layout/Prefabs.h"
#include "app/layout/PropsLayout.h"
#include "app/layout/ScreenLayout.h"
#include "app/layout/SetLayout.h"
#include "app/layout/ShopLayout.h"
#include "app/layout/StartLayout.h"
#include "app/layout/ToastLayout.h"
#include "app/layout/UiFactory.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusFrame.h"
#include "game/battle/BattleManager.h"
#include "game/classic/ClassicBattleManager.h"
#include "game/foundation/Main.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/TimerSystem.h"
#include "game/platform/android/AndroidHelper.h"
#include "game/ui/AwardPanel.h"
#include "game/ui/DialPanel.h"
#include "game/ui/ExitPanel.h"
#include "game/ui/GamePanel.h"
#include "game/ui/PropsPanel.h"
#include "game/ui/ScreenFade.h"
#include "game/ui/SetPanel.h"
#include "game/ui/UIManager.h"

namespace app::layout {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// ---- The 3D side ------------------------------------------------------------------------------

CameraFraming& MakeCameraAndLight() {
    auto& cam = engine::CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    // A 60° view that frames one 12.8-unit segment with a little room above and below for the
    // HUD's bars.
    cam.GetTransform().SetPosition({0.0f, 3.0f, -12.8f});
    auto& camera = cam.AddComponent<engine::Camera>();
    // From 12.8 units away a 60° view is 2 * 12.8 * tan 30°, about 14.8 units, tall at z = 0,
    // which is 2 more than a segment. The orthographic size is half a height, so 6.4 gives exactly
    // 12.8.
    camera.fieldOfView = 60.0f;
    camera.orthographicSize = 6.4f;
    camera.backgroundColor = Hex("#bfe6ff");
    // The shop's stage has a camera of its own.
    camera.cullingMask = ~(1 << ShopStage::kLayer);
    auto& framing = cam.AddComponent<CameraFraming>();
    auto& sun = engine::CreateGameObject("Light");
    sun.GetTransform().SetEulerAngles({40.0f, -25.0f, 0.0f});
    sun.AddComponent<engine::Light>();
    return framing;
}

// Fills squareList with the row objects from the top down, so index 0 is row 3. Everything hangs
// from the backdrop object, which lets BuildMainScene hide the whole board with one SetActive.
void MakeClassicBoard(game::ClassicBattleManager& classic, GameObject& backdrop) {
    // Rows top first; each row object is its own first cell, its three children the others.
    constexpr float kPitch = Board::kClassicPitch;
    constexpr float kCentreY = Board::kClassicCentreY;
    Transform& board = backdrop.GetTransform();
    for (int row = 3; row >= 0; --row) {
        // Rows lie 0.5 and 1.5 pitches above and below the centre: row 3 at +1.5, row 0 at -1.5.
        const float y = kCentreY + (static_cast<float>(row) - 1.5f) * kPitch;
        auto& rowGo = engine::CreateGameObject("Row" + std::to_string(row), &board);
        // The row starts at the leftmost column, so local offsets of 1 to 3 pitches put the other
        // cells at -0.5, 0.5 and 1.5 pitches.
        rowGo.GetTransform().SetPosition({-1.5f * kPitch, y, 0.0f});
        for (int col = 1; col < 4; ++col) {
            auto& cell = engine::CreateGameObject("Cell", &rowGo.GetTransform());
            cell.GetTransform().SetLocalPosition({static_cast<float>(col) * kPitch, 0.0f, 0.0f});
        }
        classic.squareList.emplace_back(&rowGo.GetTransform());
    }
    auto& picture = engine::CreateGameObject("Backdrop", &board);
    // Farther from the camera than the cells, which lie at z = 0, so the picture stays behind the
    // tiles.
    picture.GetTransform().SetPosition({0.0f, kCentreY, 0.8f});
    auto& sprite = picture.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::Resources::Load<engine::Sprite>("Textures/UI/tile_bg");
    sprite.sortingOrder = -100;
    const engine::Vector2 own = sprite.sprite ? sprite.sprite->Size() : engine::Vector2(1.0f);
    // Stretches the picture to 4.7 by 4.7 units whatever its own size; one 9.4 units wide gets a
    // scale of 0.5.
    picture.GetTransform().SetLocalScale({4.7f / own.x, 4.7f / own.y, 1.0f});
}

// ---- Panels -----------------------------------------------------------------------------------

// The first-play hint lies on the HUD, under its restart question; the home screen shows it as a
// mode starts and the settings bring it back.
void MakeFirstPlayHint(game::UIManager& ui, ScreenLayout& layout, CameraFraming& framing) {
    game::GamePanel* hud = ui.GamePanel.Get();
    if (!hud) return;
    game::FirstPlayHint& hint = MakeHint(&hud->GetTransform());
    if (engine::GameObject* reopen = hud->ReopenPanel.Get())
        hint.GetTransform().SetSiblingIndex(reopen->GetTransform().GetSiblingIndex());
    auto* place = hint.GetComponent<HintPlacement>();
    place->layout = &layout;
    place->framing = &framing;
    if (game::HomePanel* home = ui.HomePanel.Get()) home->hint = &hint;
    if (game::SetPanel* set = ui.SetPanel.Get()) set->hint = &hint;
}

// The veil of the level change with reduced motion: first on the HUD's canvas, so it darkens
// the board and leaves the HUD readable over it.
void MakeScreenFade(Transform* canvas) {
    auto& veil = Panel("ScreenFade", canvas, Place::Fill(), "", Color{0.02f, 0.02f, 0.05f, 0.0f});
    veil.GetGameObject().AddComponent<game::ScreenFade>().veil = &veil;
}

// The HUD on a canvas of its own, scaled to fit around the board; every other screen on the
// dialogs' canvas above it, in the order they stack.
void MakeUi(game::UIManager& ui, CameraFraming& framing) {
    auto& hudGo = Node("Canvas", nullptr, Place::Fill());
    auto& hudCanvas = hudGo.AddComponent<engine::ui::Canvas>();
    auto& dialogGo = Node("DialogCanvas", nullptr, Place::Fill());
    auto& dialogCanvas = dialogGo.AddComponent<engine::ui::Canvas>();
    dialogCanvas.SetSortingOrder(1);
    Transform* d = &dialogGo.GetTransform();
    MakeScreenFade(&hudGo.GetTransform());
    ui.GamePanel = &MakeHud(&hudGo.GetTransform());
    ui.StartPanel = &MakeStart(d);
    ui.HomePanel = &MakeHome(d);
    ui.ShopPanel = &MakeShop(d);
    ui.DailyPanel = &MakeDaily(d);
    ui.OverPanel = &MakeOver(d);
    ui.DialPanel = &MakeDial(d);
    ui.propsPanel = &MakeProps(d);
    ui.SetPanel = &MakeSet(d);
    ui.ColourPanel = &MakeColour(d);
    ui.AwardPanel = &MakeAward(d);
    ui.ExitPanel = &MakeExit(d);
    // Last on the topmost canvas: the keyboard focus is drawn over every screen.
    auto& focus = Node("FocusFrame", d, Place::Centre({0, 0}, {100, 100}));
    focus.AddComponent<engine::ui::FocusFrame>().Build(Hex("#ffd23f"));

    auto& layout = hudGo.AddComponent<ScreenLayout>();
    layout.framing = &framing;
    layout.hudCanvas = &hudCanvas;
    layout.dialogCanvas = &dialogCanvas;
    layout.hud = ui.GamePanel->GetComponent<HudPlacement>();
    layout.over = ui.OverPanel->GetComponent<OverPlacement>();
    // The dialogs whose box holds all they show; the others are laid out over the whole screen
    // or beside the board.
    for (engine::Component* panel : std::initializer_list<engine::Component*>{
             ui.SetPanel.Get(), ui.ExitPanel.Get(), ui.AwardPanel.Get(), ui.propsPanel.Get(),
             ui.DialPanel.Get()}) {
        if (Transform* box = panel ? panel->GetTransform().Find("Box") : nullptr)
            layout.dialogBoxes.emplace_back(dynamic_cast<engine::ui::RectTransform*>(box));
    }
    MakeFirstPlayHint(ui, layout, framing);
    layout.Refresh();
}

}  // namespace

void BuildMainScene(game::KeptGames* kept) {
    CameraFraming& framing = MakeCameraAndLight();

    auto& ui = engine::CreateGameObject("UIManager");
    auto& manager = ui.AddComponent<game::UIManager>();

    auto& services = engine::CreateGameObject("Services");
    services.AddComponent<game::TimerSystem>();
    services.AddComponent<game::ObjectPool>();

    auto& battleGo = engine::CreateGameObject("BattleManager");
    auto& battle = battleGo.AddComponent<game::BattleManager>();
    battle.audio = &battleGo.AddComponent<engine::AudioSource>();
    battle.board =
        game::BoardLimits{Board::kInnerHalfWidth, Board::kBarrierY + Board::kPlankThickness * 0.5f,
                          Board::kTop, Board::kWallDepth * 0.5f};

    auto& classicGo = engine::CreateGameObject("ClassicBattleManager");
    auto& classic = classicGo.AddComponent<game::ClassicBattleManager>();
    classic.SetEnabled(false);
    auto& backdrop = engine::CreateGameObject("ClassicBg");
    MakeClassicBoard(classic, backdrop);
    backdrop.SetActive(false);
    battle.classicBg = &backdrop;

    MakeUi(manager, framing);
    manager.DailyPanel->keptGames = kept;
    MakeToast();

    auto& main = engine::CreateGameObject("Main");
    main.AddComponent<game::Main>();

    // The host's answers are addressed to this object by name; it survives scene loads.
    if (!engine::FindObjectOfType<game::AndroidHelper>())
        engine::CreateGameObject(game::AndroidHelper::kObjectName)
            .AddComponent<game::AndroidHelper>();
}

}  // namespace app::layout
