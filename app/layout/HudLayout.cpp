/*
 * Builds the in-game HUD and positions its parts around the board. MakeHud creates the controls,
 * mostly at a provisional {0, 0}, and stores them in GamePanel and in a HudPlacement on the same
 * object. HudPlacement::Apply then gives them their real places, choosing between compact
 * portrait, full portrait and landscape. Positions are centres in HUD units measured from the
 * bottom left, worked out afresh from the plan, so Apply can run again whenever the plan changes.
 */
#include "app/layout/HudLayout.h"

#include "app/layout/NextStage.h"
#include "app/layout/UiFactory.h"
#include "engine/core/Translation.h"
#include "engine/ui/RawImage.h"

namespace app::layout {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;

// Returns the box for HudPlacement to move, and hands the number's label back through text for the
// panel to update.
GameObject& Counter(const char* name, Transform* parent, const char* icon,
                    engine::Ref<engine::ui::Text>& text) {
    auto& box =
        Panel(name, parent, Place::Centre({0, 0}, {260, 100}), "panel", Color{1, 1, 1, 0.85f});
    Picture("Icon", &box.GetTransform(), Place::At({0, 0.5f}, {60, 0}, {90, 90}), icon);
    text = &Label("Value", &box.GetTransform(),
                  Place{{0, 0}, {1, 1}, {40, 0}, {-110, 0}, {0.5f, 0.5f}}, "0", 56, Ink());
    return box.GetGameObject();
}

GameObject& ScorePanel(Transform* t, game::GamePanel& hud) {
    auto& back =
        Panel("ScorePanel", t, Place::Centre({0, 0}, {420, 220}), "panel", Color{1, 1, 1, 0.8f});
    Transform* b = &back.GetTransform();
    hud.score = &Label("score", b, Place::Centre({0, 35}, {400, 130}), "0", 110, Ink());
    // Right-aligned up to 10 units left of the centre, while the number starts 10 units right of
    // it, so the pair keeps its 20-unit gap however long the translated word or the score is.
    Label("BestLabel", b, Place::Centre({-85, -62}, {150, 60}), N_("Best"), 40, Muted(),
          engine::ui::TextAnchor::MiddleRight);
    hud.bestScore = &Label("bestScore", b, Place::Centre({95, -62}, {170, 60}), "0", 44, Muted(),
                           engine::ui::TextAnchor::MiddleLeft);
    return back.GetGameObject();
}

GameObject& Progress(Transform* t, game::GamePanel& hud) {
    // The group is exactly as wide as its contents: the level labels reach 185 + 35 = 220 either
    // side, and 10 units separate each from the 280-wide bar. Moving the group moves all three.
    auto& group = Node("Progress", t, Place::Centre({0, 0}, {440, 70}));
    Transform* g = &group.GetTransform();
    auto& barBg = Panel("ProgressBack", g, Place::Centre({0, 0}, {280, 44}), "bar_bg");
    auto& fill = Panel("progressBar", &barBg.GetTransform(), Place::Fill(4), "bar_fill");
    // A filled image is cut off at its fill amount rather than resized, so progress is shown by
    // changing that one value from 0 to 1.
    fill.SetType(engine::ui::Image::Type::Filled);
    fill.SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    hud.progressBar = &fill;
    hud.leftLevel = &Label("leftLevel", g, Place::Centre({-185, 0}, {70, 70}), "1", 50, Ink());
    hud.rightLevel = &Label("rightLevel", g, Place::Centre({185, 0}, {70, 70}), "2", 50, Ink());
    return group;
}

GameObject& NextPreview(Transform* t, game::GamePanel& hud) {
    auto& box =
        Panel("nextPreview", t, Place::Centre({0, 0}, {200, 220}), "panel", Color{1, 1, 1, 0.8f});
    Transform* b = &box.GetTransform();
    Label("Caption", b, Place::Centre({0, 70}, {190, 56}), N_("NEXT"), 40, Muted());
    hud.nextSwatch = &Panel("nextSwatch", b, Place::Centre({0, -25}, {120, 120}), "disc");
    hud.nextText = &Label("nextText", b, Place::Centre({0, -25}, {120, 80}), "", 44, Ink());
    // The next body itself, drawn by its stage's camera (the disc and number stand in without).
    auto& view = Node("nextView", b, Place::Centre({0, -18}, {132, 132}));
    // Made after the disc and the number and lying over them, so it covers them while it is
    // active.
    auto& picture = view.AddComponent<engine::ui::RawImage>();
    picture.SetTexture(MakeNextStage(hud));
    // The picture is only for show and must not take pointer input.
    picture.SetRaycastTarget(false);
    hud.nextView = &view;
    hud.nextPreview = &box.GetGameObject();
    return box.GetGameObject();
}

void PropButtons(Transform* t, game::GamePanel& hud) {
    struct Prop {
        const char* name;
        bool left;
        const char* icon;
    };
    // Both buttons are built alike; the left flag decides which set of GamePanel fields receives
    // the parts.
    for (const Prop& p : {Prop{"leftProp", true, "Textures/ShuffleBallIcon"},
                          Prop{"rightProp", false, "Textures/JokerBallIcon"}}) {
        auto& button = MakeButton(p.name, t, Place::Centre({0, 0}, {200, 200}), "btn_grey");
        Transform* b = &button.GetTransform();
        auto& ballIcon = Picture("ball", b, Place::Centre({0, 10}, {140, 140}), p.icon);
        // The cube icon uses the same picture as the ball icon, a little smaller and tinted, on
        // the same spot.
        auto& cubeIcon =
            Picture("cube", b, Place::Centre({0, 10}, {130, 130}), p.icon, Hex("#e8f4ff"));
        auto& count =
            Label("count", b, Place::At({0.5f, 0}, {0, 10}, {180, 60}), "X1", 44, Cream());
        // Off Android a prop at zero refills at once, with no advert: the mark says "free".
        auto& ad =
            Picture("ad", b, Place::At({1, 1}, {-34, -30}, {96, 60}), "Textures/UI/mark_free");
        if (p.left) {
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
}

void ReopenPanel(Transform* t, game::GamePanel& hud) {
    auto& reopen = Panel("ReopenPanel", t, Place::Fill(), "overlay", Color{1, 1, 1, 1}, true);
    auto& box = Panel("Box", &reopen.GetTransform(), Place::Centre({0, 0}, {820, 560}), "panel");
    Label("Question", &box.GetTransform(), Place::Centre({0, 120}, {700, 120}), N_("Start over?"),
          72, Ink());
    Label("Detail", &box.GetTransform(), Place::Centre({0, 20}, {700, 80}),
          N_("Your score and board are cleared."), 40, Muted());
    hud.confirm =
        &MakeButton("confirm", &box.GetTransform(), Place::Centre({-170, -150}, {300, 140}),
                    "btn_red", N_("Restart"), 52);
    hud.backBtn = &MakeButton("backBtn", &box.GetTransform(),
                              Place::Centre({170, -150}, {300, 140}), "btn_green", N_("Back"), 52);
    // Hidden until the restart question is asked. The panel's reference is stored even so, because
    // the first-play hint is later slotted in just beneath this object.
    reopen.GetGameObject().SetActive(false);
    hud.ReopenPanel = &reopen.GetGameObject();
}

// Takes a const pointer so that any control can be passed, hence the cast to move its object. A
// null control is skipped and the others are still placed.
void Put(const engine::Component* c, Vector2 at) {
    if (c) PlaceAt(const_cast<GameObject&>(c->GetGameObject()), at);
}
void Put(const engine::Ref<GameObject>& go, Vector2 at) {
    if (GameObject* g = go.Get()) PlaceAt(*g, at);
}

}  // namespace

game::GamePanel& MakeHud(Transform* canvas) {
    auto& root = PanelNode("GamePanel", canvas, false);
    auto& hud = root.AddComponent<game::GamePanel>();
    auto& place = root.AddComponent<HudPlacement>();
    Transform* t = &root.GetTransform();
    place.hud = &hud;
    place.scorePanel = &ScorePanel(t, hud);
    place.progress = &Progress(t, hud);
    place.goldCounter = &Counter("GoldCounter", t, "Textures/coin", hud.gold);
    const Place button = Place::Centre({0, 0}, {120, 120});
    hud.homeBtn = &MakeButton("homeBtn", t, button, "btn_blue", "", 0, "icon_home");
    // Apply puts both home buttons on the same point in each arrangement, so they are not meant to
    // be seen together.
    hud.classicHomeBtn = &MakeButton("classicHomeBtn", t, button, "btn_blue", "", 0, "icon_home");
    hud.setBtn = &MakeButton("setBtn", t, button, "btn_blue", "", 0, "icon_settings");
    hud.startAgainBtn =
        &MakeButton("startAgainBtn", t, button, "btn_orange", "", 0, "icon_restart");
    hud.shopBtn = &MakeButton("shopBtn", t, button, "btn_green", "", 0, "icon_shop");
    hud.propsBtn = &MakeButton("propsBtn", t, button, "btn_green", "", 0, "icon_pack");
    hud.propsBtn->GetGameObject().SetActive(false);
    place.next = &NextPreview(t, hud);
    // Has to run before the navigation loop, which dereferences leftProp and rightProp.
    PropButtons(t, hud);
    // Over the board the arrows, Space and a controller play; Tab and Return reach these.
    for (engine::ui::Button* b :
         {hud.homeBtn.Get(), hud.classicHomeBtn.Get(), hud.setBtn.Get(), hud.startAgainBtn.Get(),
          hud.shopBtn.Get(), hud.propsBtn.Get(), hud.leftProp.Get(), hud.rightProp.Get()})
        b->SetNavigation(engine::ui::Selectable::Navigation::TabOnly);
    // Made last so that its overlay lies above the HUD's other controls.
    ReopenPanel(t, hud);
    return hud;
}

// A portrait canvas narrower than the full band (a larger UI scale): the buttons in a row over
// the score and the progress, the prop buttons and the NEXT box in a band under the board.
void HudPlacement::PlaceCompactPortrait(game::GamePanel& h, const ScreenPlan& plan) {
    const Vector2 canvas = plan.HudCanvas();
    const float w = canvas.x;
    const float top = canvas.y;
    // The three 120-wide buttons end at 420 and the gold counter starts at w - 280, so this top
    // row needs a canvas at least 700 wide to stay clear.
    Put(h.homeBtn.Get(), {80, top - 80});
    Put(h.classicHomeBtn.Get(), {80, top - 80});
    Put(h.setBtn.Get(), {220, top - 80});
    Put(h.startAgainBtn.Get(), {360, top - 80});
    Put(goldCounter, {w - 150, top - 80});
    Put(scorePanel, {w * 0.5f, top - 265});
    Put(h.propsBtn.Get(), {80, top - 245});
    Put(h.shopBtn.Get(), {w - 80, top - 245});
    Put(progress, {w * 0.5f, top - 420});
    Put(h.leftProp.Get(), {130, 130});
    Put(next, {w * 0.5f, 130});
    Put(h.rightProp.Get(), {w - 130, 130});
}

void HudPlacement::Apply(const ScreenPlan& plan) {
    game::GamePanel* h = hud.Get();
    if (!h) return;
    const Vector2 canvas = plan.HudCanvas();
    const float s = plan.hudScale;
    const float top = canvas.y;
    // Compact landscape goes on to the column layout below, where the flag changes only the prop
    // buttons' height.
    if (plan.compact && plan.arrangement == Arrangement::Portrait) {
        PlaceCompactPortrait(*h, plan);
        return;
    }
    if (plan.arrangement == Arrangement::Portrait) {
        const float w = canvas.x;
        Put(h->homeBtn.Get(), {80, top - 80});
        Put(h->classicHomeBtn.Get(), {80, top - 80});
        Put(h->setBtn.Get(), {220, top - 80});
        Put(h->startAgainBtn.Get(), {80, top - 220});
        Put(scorePanel, {w * 0.5f, top - 125});
        Put(progress, {w * 0.5f, top - 300});
        Put(goldCounter, {w - 150, top - 70});
        Put(h->shopBtn.Get(), {w - 80, top - 210});
        Put(h->propsBtn.Get(), {w - 220, top - 210});
        // The box is 220 tall, so it runs from 20 to 240 units below the top band. BoardSpot in
        // HintLayout.cpp relies on that 240 to hang the hint under it; change the two together.
        Put(next, {w - HudRoom::kSideColumn * 0.5f, top - HudRoom::kTopBand - 130});
        // The 200-unit buttons end 230 above the bottom, the floor BoardSpot keeps the hint above
        // in full portrait.
        Put(h->leftProp.Get(), {HudRoom::kSideColumn * 0.5f, 130});
        Put(h->rightProp.Get(), {w - HudRoom::kSideColumn * 0.5f, 130});
        return;
    }
    // Board edges are in screen pixels and are divided by the scale to get HUD units; left and
    // right are the middles of the columns beside the board. At scale 0.5, a board from 400 to 880
    // pixels on a 2560-unit canvas gives left = 400 and right = (1760 + 2560) / 2 = 2160.
    const float left = plan.board.min.x / s * 0.5f;
    const float right = (plan.board.max.x / s + canvas.x) * 0.5f;
    Put(h->homeBtn.Get(), {left - 140, top - 90});
    Put(h->classicHomeBtn.Get(), {left - 140, top - 90});
    Put(h->setBtn.Get(), {left, top - 90});
    Put(h->startAgainBtn.Get(), {left + 140, top - 90});
    Put(scorePanel, {left, top - 330});
    // Ends 555 below the top, just clear of the hint, which starts at 600 in this column.
    Put(progress, {left, top - 520});
    Put(goldCounter, {right, top - 90});
    Put(h->shopBtn.Get(), {right - 80, top - 230});
    Put(h->propsBtn.Get(), {right + 80, top - 230});
    Put(next, {right, top - 420});
    // A short column keeps the prop buttons right under NEXT instead of at its foot.
    const float props = plan.compact ? top - 650 : 130;
    // NEXT ends at top - 530, so compact buttons centred at top - 650 begin 20 units below it.
    // Otherwise they stand 30 units above the bottom edge.
    Put(h->leftProp.Get(), {right - 110, props});
    Put(h->rightProp.Get(), {right + 110, props});
}

}  // namespace app::layout
