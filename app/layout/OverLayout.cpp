/*
 * Builds the result panel and fits it over the board. MakeOver puts the panel and its
 * OverPlacement on one root, with a background that fills it and a Content node that holds the
 * rest. OverPlacement::Apply moves and scales Content alone, so the background keeps covering the
 * panel. It can run again after each change of screen or camera, since it sets position and scale
 * afresh.
 */
#include "app/layout/OverLayout.h"

#include <algorithm>

#include "app/layout/CameraFraming.h"
#include "app/layout/Prefabs.h"
#include "app/layout/UiFactory.h"
#include "engine/core/Translation.h"
#include "engine/render/Camera.h"

namespace app::layout {
namespace {

using engine::GameObject;
using engine::Transform;

// Top of the banner above the content's middle, in the content's units.
constexpr float kBannerTop = 290.0f;

// The banner is centred 110 above the content's middle and is 360 tall, so its top lies at 110 +
// 180 = 290. That is kBannerTop, which Apply relies on: change them together. The label is handed
// back through `caption`.
GameObject& Banner(Transform* t, const char* name, const char* art,
                   engine::Ref<engine::ui::Text>& caption, const char* text) {
    auto& go = Node(name, t, Place::Centre({0, 110}, {860, 360}));
    Picture("Art", &go.GetTransform(), Place::Fill(), std::string("Textures/UI/") + art);
    caption =
        &Label("Text", &go.GetTransform(), Place::Centre({0, -210}, {900, 110}), text, 72, Cream());
    return go;
}

}  // namespace

game::OverPanel& MakeOver(Transform* canvas) {
    auto& root = PanelNode("OverPanel", canvas, false);
    auto& panel = root.AddComponent<game::OverPanel>();
    auto& place = root.AddComponent<OverPlacement>();
    Transform* r = &root.GetTransform();
    panel.bg = &MakeButton("bg", r, Place::Fill(), "overlay");
    // Its keys are the panel's own (Space, Return, the arrows): the focus does not stop on it
    // first, so one press goes on.
    panel.bg->SetNavigation(engine::ui::Selectable::Navigation::TabOnly);
    auto& content = Node("Content", r, Place::Centre({0, 0}, {900, 900}));
    place.content = &content;
    Transform* t = &content.GetTransform();
    panel.failure = &Banner(t, "failure", "banner_failure", panel.failureText, N_("No room left!"));
    panel.victory = &Banner(t, "victory", "banner_victory", panel.victoryText, N_("Grade up!"));
    panel.scoreText = &Label("scoreText", t, Place::Centre({0, -175}, {800, 70}), "", 56, Cream());
    panel.win = &Picture("win", t, Place::Centre({0, 420}, {520, 230}), "Textures/UI/banner_win")
                     .GetGameObject();
    panel.hint =
        &Label("hint", t, Place::Centre({0, 110}, {900, 100}), N_("Tap to continue"), 64, Cream())
             .GetGameObject();
    panel.adBtn = &MakeButton("adBtn", t, Place::Centre({0, -300}, {620, 170}), "btn_green",
                              N_("Continue"), 60, "mark_free");
    panel.giveUp = &MakeButton("giveUp", t, Place::Centre({0, -470}, {460, 130}), "btn_grey",
                               N_("Give up"), 52);
    return panel;
}

void OverPlacement::Apply(const ScreenPlan& plan, const CameraFraming& framing) {
    GameObject* c = content.Get();
    const auto* camera = framing.GetComponent<engine::Camera>();
    if (!c || !camera) return;
    const float ds = plan.dialogScale;
    if (camera->orthographic) {
        PlaceAt(*c, plan.screen / ds * 0.5f);
        // Resets the scale, which an earlier pass with a perspective camera may have reduced.
        c->GetTransform().SetLocalScale(engine::Vector3(1.0f));
        return;
    }
    // Between the pile's usual height and the held body: the banner's top stays under the
    // body waiting at the spawn point.
    const float middle = framing.HomeScreenPoint({0.0f, Board::kSpawnY - 5.2f}).y / ds;
    const float ceiling = framing.HomeScreenPoint({0.0f, Board::kSpawnY - 1.0f}).y / ds;
    // The scale shrinks the content until its banner top fits under the ceiling, and never
    // enlarges it. A gap of 232 units gives 232 / 290 = 0.8; a gap of 100 would give 0.34 and is
    // held at 0.4, where the banner top may pass the ceiling.
    const float scale = std::clamp((ceiling - middle) / kBannerTop, 0.4f, 1.0f);
    PlaceAt(*c, {plan.screen.x / ds * 0.5f, middle});
    c->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace app::layout
