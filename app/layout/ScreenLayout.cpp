/*
 * Turns the current window size, camera projection and chosen UI scale into a ScreenPlan and
 * applies it. Refresh compares these three inputs with the ones last laid out and plans again only
 * when one differs. The canvases, HUD, result panel and dialog boxes then all take their sizes
 * from m_plan.
 */
#include "app/layout/ScreenLayout.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "game/ui/UiScale.h"

namespace app::layout {
namespace {

// A canvas scaled to exactly `scale` screen pixels per unit.
void Scale(engine::ui::Canvas* canvas, engine::Vector2 screen, float scale) {
    // A zero scale would divide by zero below.
    if (!canvas || scale <= 0.0f) return;
    // Matching width alone makes the result exact: 1080 pixels at scale 0.5 give a reference width
    // of 2160, hence 0.5 pixels per unit.
    canvas->SetMatchWidthOrHeight(0.0f);
    canvas->SetReferenceResolution(screen / scale);
}

}  // namespace

void ScreenLayout::GrowDialogs(int percent) {
    for (const auto& ref : dialogBoxes) {
        engine::ui::RectTransform* box = ref.Get();
        if (!box) continue;
        const float growth =
            DialogGrowth(m_plan, engine::Vector2(box->Rect().width, box->Rect().height), percent);
        box->SetLocalScale(engine::Vector3(growth, growth, 1.0f));
    }
}

void ScreenLayout::Refresh() {
    CameraFraming* f = framing.Get();
    if (!f) return;
    const auto* camera = f->GetComponent<engine::Camera>();
    const engine::Vector2 screen(static_cast<float>(engine::Screen::Width()),
                                 static_cast<float>(engine::Screen::Height()));
    const bool classic = camera && camera->orthographic;
    const int percent = game::UiScale::Chosen();
    // The initial size of -1 matches no window, so the first call plans.
    if (screen != m_laidOutFor || classic != m_laidOutClassic || percent != m_laidOutPercent) {
        m_plan = PlanScreen(screen, f->FramedAspect(), !classic, percent);
        // Adding 0.5 rounds to the nearest percent, as the cast alone would truncate.
        game::UiScale::SetInEffect(static_cast<int>(m_plan.uiScale * 100.0f + 0.5f));
        Scale(hudCanvas.Get(), screen, m_plan.hudScale);
        Scale(dialogCanvas.Get(), screen, m_plan.dialogScale);
        f->Frame(m_plan.board);
        if (HudPlacement* h = hud.Get()) h->Apply(m_plan);
        if (OverPlacement* o = over.Get()) o->Apply(m_plan, *f);
        GrowDialogs(percent);
        m_laidOutFor = screen;
        m_laidOutClassic = classic;
        m_laidOutPercent = percent;
    }
    f->Frame(m_plan.board);
}

}  // namespace app::layout
