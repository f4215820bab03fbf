/*
 * Builds the leave-the-game dialog and keeps its answers evenly spaced. MakeExit creates the panel
 * with Home hidden and the two-button row in place, then adds an ExitRow that points back at it.
 * From then on ExitRow looks at Home's active flag in LateUpdate and moves the buttons when it has
 * changed, so whoever shows or hides Home need not touch the layout.
 */
#include "app/layout/ExitLayout.h"

#include "app/layout/UiFactory.h"
#include "engine/core/Translation.h"

namespace app::layout {
namespace {

constexpr float kRowY = -120.0f;
// Two buttons at 170 either side of the centre leave 40 units between them. Three at steps of 265
// leave 25 and reach 385 from the centre, inside the box's half-width of 430.
constexpr Vector2 kTwoSize{300.0f, 140.0f};
constexpr Vector2 kThreeSize{240.0f, 140.0f};

void Slot(const engine::Ref<engine::ui::Button>& button, float x, Vector2 size) {
    engine::ui::Button* b = button.Get();
    if (!b) return;
    auto& rt = RectOf(b->GetGameObject());
    rt.SetAnchoredPosition({x, kRowY});
    rt.SetSizeDelta(size);
}

}  // namespace

void ExitRow::LateUpdate() {
    game::ExitPanel* p = panel.Get();
    if (!p) return;
    const int buttons = p->home && p->home->GetGameObject().ActiveSelf() ? 3 : 2;
    // The count starts at -1, so the first pass with a panel lays the row out.
    if (buttons == m_laidOutFor) return;
    m_laidOutFor = buttons;
    if (buttons == 3) {
        Slot(p->yes, -265.0f, kThreeSize);
        Slot(p->home, 0.0f, kThreeSize);
        Slot(p->no, 265.0f, kThreeSize);
    } else {
        Slot(p->yes, -170.0f, kTwoSize);
        Slot(p->no, 170.0f, kTwoSize);
    }
}

game::ExitPanel& MakeExit(engine::Transform* canvas) {
    auto& root = PanelNode("ExitPanel", canvas, false);
    auto& panel = root.AddComponent<game::ExitPanel>();
    engine::Transform* t = &root.GetTransform();
    Panel("Shade", t, Place::Fill(), "overlay", engine::Color{1, 1, 1, 1}, true);
    auto& box = Panel("Box", t, Place::Centre({0, 0}, {860, 520}), "panel");
    Label("Question", &box.GetTransform(), Place::Centre({0, 110}, {700, 120}),
          N_("Leave the game?"), 68, Ink());
    panel.yes = &MakeButton("yes", &box.GetTransform(), Place::Centre({-170, kRowY}, kTwoSize),
                            "btn_red", N_("Leave"), 52);
    panel.home = &MakeButton("home", &box.GetTransform(), Place::Centre({0, kRowY}, kThreeSize),
                             "btn_blue", N_("Home"), 52);
    panel.home->GetGameObject().SetActive(false);
    panel.no = &MakeButton("no", &box.GetTransform(), Place::Centre({170, kRowY}, kTwoSize),
                           "btn_green", N_("Stay"), 52);
    root.AddComponent<ExitRow>().panel = &panel;
    return panel;
}

}  // namespace app::layout
