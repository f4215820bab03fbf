#include "app/layout/MainScene.h"

#include "app/layout/CameraFraming.h"
#include "app/layout/Prefabs.h"
#include "app/layout/UiFactory.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/battle/BattleManager.h"
#include "game/classic/ClassicBattleManager.h"
#include "game/foundation/Main.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/TimerSystem.h"
#include "game/ui/AwardPanel.h"
#include "game/ui/ExitPanel.h"
#include "game/ui/GamePanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/OverPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"

namespace app::layout {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

const Color kInk = Hex("#3b3355");
const Color kCream = Hex("#fff7e6");

// ---- The 3D side ------------------------------------------------------------------------------

void MakeCameraAndLight() {
    auto& cam = engine::CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    // A 60° view that frames one 12.8-unit segment with a little room above and below for the
    // HUD's bars.
    cam.GetTransform().SetPosition({0.0f, 3.0f, -12.8f});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.fieldOfView = 60.0f;
    camera.orthographicSize = 6.4f;
    camera.backgroundColor = Hex("#bfe6ff");
    cam.AddComponent<CameraFraming>();
    auto& sun = engine::CreateGameObject("Light");
    sun.GetTransform().SetEulerAngles({40.0f, -25.0f, 0.0f});
    sun.AddComponent<engine::Light>();
}

void MakeClassicBoard(game::ClassicBattleManager& classic, GameObject& backdrop) {
    // Rows top first; each row object is its own first cell, its three children the others.
    constexpr float kPitch = 1.1f;
    constexpr float kCentreY = 2.6f;
    Transform& board = backdrop.GetTransform();
    for (int row = 3; row >= 0; --row) {
        const float y = kCentreY + (static_cast<float>(row) - 1.5f) * kPitch;
        auto& rowGo = engine::CreateGameObject("Row" + std::to_string(row), &board);
        rowGo.GetTransform().SetPosition({-1.5f * kPitch, y, 0.0f});
        for (int col = 1; col < 4; ++col) {
            auto& cell = engine::CreateGameObject("Cell", &rowGo.GetTransform());
            cell.GetTransform().SetLocalPosition({static_cast<float>(col) * kPitch, 0.0f, 0.0f});
        }
        classic.squareList.emplace_back(&rowGo.GetTransform());
    }
    auto& picture = engine::CreateGameObject("Backdrop", &board);
    picture.GetTransform().SetPosition({0.0f, kCentreY, 0.8f});
    auto& sprite = picture.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::Resources::Load<engine::Sprite>("Textures/UI/tile_bg");
    sprite.sortingOrder = -100;
    const engine::Vector2 own = sprite.sprite ? sprite.sprite->Size() : engine::Vector2(1.0f);
    picture.GetTransform().SetLocalScale({4.7f / own.x, 4.7f / own.y, 1.0f});
}

// ---- Panels -----------------------------------------------------------------------------------

game::HomePanel& MakeHome(Transform* canvas) {
    auto& root = PanelNode("HomePanel", canvas, true);
    auto& panel = root.AddComponent<game::HomePanel>();
    Transform* t = &root.GetTransform();
    Panel("Backdrop", t, Place::Fill(), "", Hex("#8fd3ff"), true);
    Picture("Logo", t, Place::At({0.5f, 1.0f}, {0, -330}, {820, 380}), "Textures/UI/logo");
    Label("Tagline", t, Place::At({0.5f, 1.0f}, {0, -590}, {900, 80}), "Drop. Match. Merge.", 52,
          kInk);
    struct Mode {
        const char* name;
        const char* caption;
        const char* art;
        const char* sprite;
    };
    const Mode modes[4] = {{"qiuBtn", "Balls", "mode_ball", "btn_orange"},
                           {"cubeBtn", "Colour Cubes", "mode_cube", "btn_blue"},
                           {"cubeSZBtn", "Number Cubes", "mode_cubesz", "btn_green"},
                           {"classicBtn", "Classic 4x4", "mode_classic", "btn_red"}};
    engine::Ref<engine::ui::Button>* slots[4] = {&panel.qiuBtn, &panel.cubeBtn, &panel.cubeSZBtn,
                                                 &panel.classicBtn};
    for (int i = 0; i < 4; ++i) {
        *slots[i] =
            &MakeButton(modes[i].name, t,
                        Place::Centre({0, 120.0f - 210.0f * static_cast<float>(i)}, {760, 180}),
                        modes[i].sprite, modes[i].caption, 64, modes[i].art);
    }
    panel.qiuqiuIcon = &Picture("qiuqiuIcon", t, Place::At({0.5f, 0.0f}, {0, 200}, {240, 240}),
                                "Textures/UI/mode_ball");
    panel.paopaoIcon = &Picture("paopaoIcon", t, Place::At({0.5f, 0.0f}, {0, 200}, {240, 240}),
                                "Textures/UI/mode_cube");
    return panel;
}

GameObject& Counter(const char* name, Transform* parent, const Place& place, const char* icon,
                    engine::Ref<engine::ui::Text>& text) {
    auto& box = Panel(name, parent, place, "panel", Color{1, 1, 1, 0.85f});
    Picture("Icon", &box.GetTransform(), Place::At({0, 0.5f}, {60, 0}, {90, 90}), icon);
    text = &Label("Value", &box.GetTransform(),
                  Place{{0, 0}, {1, 1}, {40, 0}, {-110, 0}, {0.5f, 0.5f}}, "0", 56, kInk);
    return box.GetGameObject();
}

game::GamePanel& MakeHud(Transform* canvas) {
    auto& root = PanelNode("GamePanel", canvas, false);
    auto& hud = root.AddComponent<game::GamePanel>();
    Transform* t = &root.GetTransform();
    // Top bar: score in the middle, best under it, grade progress below.
    auto& top = Node("TopBar", t, Place{{0, 1}, {1, 1}, {0, -20}, {-40, 330}, {0.5f, 1}});
    Transform* bar = &top.GetTransform();
    Panel("ScoreBack", bar, Place::At({0.5f, 1}, {0, -120}, {420, 210}), "panel",
          Color{1, 1, 1, 0.8f});
    hud.score = &Label("score", bar, Place::At({0.5f, 1}, {0, -90}, {500, 130}), "0", 110, kInk);
    hud.bestScore = &Label("bestScore", bar, Place::At({0.5f, 1}, {0, -175}, {500, 60}), "0", 44,
                           Hex("#7a6f99"));
    auto& barBg = Panel("ProgressBack", bar, Place::At({0.5f, 1}, {0, -260}, {560, 44}), "bar_bg");
    auto& fill = Panel("progressBar", &barBg.GetTransform(), Place::Fill(4), "bar_fill");
    fill.SetType(engine::ui::Image::Type::Filled);
    fill.SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    hud.progressBar = &fill;
    hud.leftLevel =
        &Label("leftLevel", bar, Place::At({0.5f, 1}, {-330, -260}, {90, 70}), "1", 50, kInk);
    hud.rightLevel =
        &Label("rightLevel", bar, Place::At({0.5f, 1}, {330, -260}, {90, 70}), "2", 50, kInk);
    Counter("GoldCounter", bar, Place::At({1, 1}, {-150, -60}, {260, 100}), "Textures/coin",
            hud.gold);

    hud.setBtn = &MakeButton("setBtn", bar, Place::At({0, 1}, {80, -60}, {120, 120}), "btn_blue",
                             "", 0, "icon_settings");
    hud.homeBtn = &MakeButton("homeBtn", bar, Place::At({0, 1}, {80, -60}, {120, 120}), "btn_blue",
                              "", 0, "icon_home");
    hud.classicHomeBtn =
        &MakeButton("classicHomeBtn", bar, Place::At({0, 1}, {80, -60}, {120, 120}), "btn_blue", "",
                    0, "icon_home");
    hud.startAgainBtn = &MakeButton("startAgainBtn", bar, Place::At({0, 1}, {80, -200}, {120, 120}),
                                    "btn_orange", "", 0, "icon_restart");
    hud.shopBtn = &MakeButton("shopBtn", bar, Place::At({1, 1}, {-80, -200}, {120, 120}),
                              "btn_green", "", 0, "icon_shop");
    hud.propsBtn = &MakeButton("propsBtn", bar, Place::At({1, 1}, {-220, -200}, {120, 120}),
                               "btn_green", "", 0, "icon_video");
    hud.propsBtn->GetGameObject().SetActive(false);

    // The two prop buttons at the bottom corners.
    struct Prop {
        const char* name;
        float x;
        const char* icon;
    };
    const Prop props[2] = {{"leftProp", 140.0f, "Textures/ShuffleBallIcon"},
                           {"rightProp", -140.0f, "Textures/JokerBallIcon"}};
    for (const Prop& p : props) {
        const bool left = p.x > 0;
        const engine::Vector2 anchor{left ? 0.0f : 1.0f, 0.0f};
        auto& button = MakeButton(p.name, t, Place::At(anchor, {p.x, 150}, {200, 200}), "btn_grey");
        Transform* b = &button.GetTransform();
        auto& ballIcon = Picture("ball", b, Place::Centre({0, 10}, {140, 140}), p.icon);
        auto& cubeIcon =
            Picture("cube", b, Place::Centre({0, 10}, {130, 130}), p.icon, Hex("#e8f4ff"));
        auto& count = Label("count", b, Place::At({0.5f, 0}, {0, 10}, {180, 60}), "X1", 44, kCream);
        auto& ad =
            Picture("ad", b, Place::At({1, 1}, {-30, -30}, {70, 70}), "Textures/UI/icon_video");
        if (left) {
            hud.leftProp = &button;
            hud.ballLeftProp = &ballIcon;
            hud.cubeLeftProp = &cubeIcon;
            hud.leftPropText = &count;
            hud.leftPropAd = &ad;
        } else {
            hud.rightProp = &button;
            hud.ballRightProp = &ballIcon;
            hud.cubeRightProp = &cubeIcon;
            hud.rightPropText = &count;
            hud.rightPropAd = &ad;
        }
    }

    // The restart confirmation, a child node shown by activating it.
    auto& reopen = Panel("ReopenPanel", t, Place::Fill(), "overlay", Color{1, 1, 1, 1}, true);
    auto& box = Panel("Box", &reopen.GetTransform(), Place::Centre({0, 0}, {820, 560}), "panel");
    Label("Question", &box.GetTransform(), Place::Centre({0, 120}, {700, 120}), "Start over?", 72,
          kInk);
    Label("Detail", &box.GetTransform(), Place::Centre({0, 20}, {700, 80}),
          "Your score and board are cleared.", 40, Hex("#7a6f99"));
    hud.confirm = &MakeButton("confirm", &box.GetTransform(),
                              Place::Centre({-170, -150}, {300, 140}), "btn_red", "Restart", 52);
    hud.backBtn = &MakeButton("backBtn", &box.GetTransform(),
                              Place::Centre({170, -150}, {300, 140}), "btn_green", "Back", 52);
    reopen.GetGameObject().SetActive(false);
    hud.ReopenPanel = &reopen.GetGameObject();
    return hud;
}

game::StartPanel& MakeStart(Transform* canvas) {
    auto& root = PanelNode("StartPanel", canvas, false);
    auto& panel = root.AddComponent<game::StartPanel>();
    Transform* t = &root.GetTransform();
    Panel("Shade", t, Place::Fill(), "overlay", Color{1, 1, 1, 0.6f}, true);
    Label("Title", t, Place::Centre({0, 420}, {900, 140}), "Ready?", 110, kCream);
    panel.startBtn =
        &MakeButton("startBtn", t, Place::Centre({0, 120}, {640, 200}), "btn_green", "Play", 84);
    panel.dailBtn = &MakeButton("dailBtn", t, Place::Centre({-170, -150}, {300, 160}), "btn_orange",
                                "Lucky Dial", 44);
    panel.time = &Label("time", t, Place::Centre({-170, -270}, {300, 60}), "", 44, kCream);
    panel.shopBtn = &MakeButton("shopBtn", t, Place::Centre({170, -150}, {300, 160}), "btn_blue",
                                "Shop", 48, "icon_shop");
    return panel;
}

game::ExitPanel& MakeExit(Transform* canvas) {
    auto& root = PanelNode("ExitPanel", canvas, false);
    auto& panel = root.AddComponent<game::ExitPanel>();
    Transform* t = &root.GetTransform();
    Panel("Shade", t, Place::Fill(), "overlay", Color{1, 1, 1, 1}, true);
    auto& box = Panel("Box", t, Place::Centre({0, 0}, {820, 520}), "panel");
    Label("Question", &box.GetTransform(), Place::Centre({0, 110}, {700, 120}), "Leave the game?",
          68, kInk);
    panel.yes = &MakeButton("yes", &box.GetTransform(), Place::Centre({-170, -120}, {300, 140}),
                            "btn_red", "Leave", 52);
    panel.no = &MakeButton("no", &box.GetTransform(), Place::Centre({170, -120}, {300, 140}),
                           "btn_green", "Stay", 52);
    return panel;
}

game::OverPanel& MakeOver(Transform* canvas) {
    auto& root = PanelNode("OverPanel", canvas, false);
    auto& panel = root.AddComponent<game::OverPanel>();
    Transform* t = &root.GetTransform();
    panel.bg = &MakeButton("bg", t, Place::Fill(), "overlay");
    auto banner = [&](const char* name, const char* art, const char* text) -> GameObject& {
        auto& go = Node(name, t, Place::Centre({0, 330}, {900, 420}));
        Picture("Art", &go.GetTransform(), Place::Fill(), std::string("Textures/UI/") + art);
        Label("Text", &go.GetTransform(), Place::Centre({0, -250}, {900, 120}), text, 80, kCream);
        return go;
    };
    panel.failure = &banner("failure", "banner_failure", "No room left!");
    panel.victory = &banner("victory", "banner_victory", "Grade up!");
    panel.win = &Picture("win", t, Place::Centre({0, 720}, {520, 260}), "Textures/UI/banner_win")
                     .GetGameObject();
    panel.hint =
        &Label("hint", t, Place::Centre({0, -300}, {900, 100}), "Tap to continue", 64, kCream)
             .GetGameObject();
    panel.adBtn = &MakeButton("adBtn", t, Place::Centre({0, -120}, {620, 180}), "btn_green",
                              "Continue", 64, "icon_video");
    panel.giveUp =
        &MakeButton("giveUp", t, Place::Centre({0, -340}, {460, 140}), "btn_grey", "Give up", 52);
    return panel;
}

game::AwardPanel& MakeAward(Transform* canvas) {
    auto& root = PanelNode("AwardPanel", canvas, false);
    auto& panel = root.AddComponent<game::AwardPanel>();
    Transform* t = &root.GetTransform();
    Panel("Shade", t, Place::Fill(), "overlay", Color{1, 1, 1, 1}, true);
    auto& box = Panel("Box", t, Place::Centre({0, 0}, {820, 620}), "panel");
    Transform* b = &box.GetTransform();
    Label("Title", b, Place::Centre({0, 200}, {700, 100}), "You got", 64, kInk);
    Picture("Smoke", b, Place::Centre({-170, 40}, {170, 170}), "Textures/ShuffleBallIcon");
    Picture("Heavy", b, Place::Centre({170, 40}, {170, 170}), "Textures/JokerBallIcon");
    panel.smokeBallText =
        &Label("smokeBallText", b, Place::Centre({-170, -80}, {200, 70}), "X0", 52, kInk);
    panel.shuffleBallText =
        &Label("shuffleBallText", b, Place::Centre({170, -80}, {200, 70}), "X0", 52, kInk);
    panel.sure =
        &MakeButton("sure", b, Place::Centre({0, -210}, {340, 130}), "btn_green", "OK", 56);
    return panel;
}

void MakeUi(game::UIManager& ui) {
    auto& canvasGo = Node("Canvas", nullptr, Place::Fill());
    canvasGo.AddComponent<engine::ui::Canvas>();
    Transform* c = &canvasGo.GetTransform();
    ui.GamePanel = &MakeHud(c);
    ui.StartPanel = &MakeStart(c);
    ui.HomePanel = &MakeHome(c);
    ui.OverPanel = &MakeOver(c);
    ui.AwardPanel = &MakeAward(c);
    ui.ExitPanel = &MakeExit(c);
}

}  // namespace

void BuildMainScene() {
    MakeCameraAndLight();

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

    MakeUi(manager);

    auto& main = engine::CreateGameObject("Main");
    main.AddComponent<game::Main>();
}

}  // namespace app::layout
