#include "app/layout/HintLayout.h"

#include <algorithm>

#include "app/layout/CameraFraming.h"
#include "app/layout/Prefabs.h"
#include "app/layout/ScreenLayout.h"
#include "app/layout/UiFactory.h"
#include "engine/render/Camera.h"

namespace app::layout {
namespace {

constexpr int kFontSize = 44;
constexpr Vector2 kPadding{130.0f, 60.0f};
// The room the card keeps from the HUD's controls around it, in HUD units.
constexpr float kGap = 24.0f;
// The words are never drawn smaller than this, in screen pixels: where the room is too small
// for the card at that size, its lines wrap to the room's width instead (in a small window the
// card may also grow over the HUD's own scale).
constexpr float kSmallestFont = 14.0f;
// Below this size (screen pixels) wrapped lines read better than smaller ones.
constexpr float kComfortableFont = 20.0f;
// A classic column narrower than this (screen pixels) is no place for the card.
constexpr float kNarrowestColumn = 150.0f;

// Where the card goes: the middle of its top edge (or its centre), and the room it may take,
// in HUD units.
struct Spot {
    Vector2 anchor{0.0f};
    bool hangs = true;  // anchor is the top edge's middle; else the centre
    Vector2 room{0.0f};
    // Over play: as small as is readable, rather than comfortable.
    bool compact = false;
};

// A board mode: under the spawn point over the board (portrait), or under the score in the
// left column (landscape).
Spot BoardSpot(const ScreenPlan& plan, const CameraFraming& framing) {
    const Vector2 canvas = plan.HudCanvas();
    const float s = plan.hudScale;
    if (plan.arrangement == Arrangement::Landscape) {
        // The whole width beside the board, which is often more than the HUD's column.
        const float column = plan.board.min.x / s;
        const float top = canvas.y - 600.0f;
        return {{column * 0.5f, top}, true, {column - 2.0f * kGap, top - HudRoom::kMargin}};
    }
    // Under the held body and the NEXT box, above the prop buttons.
    const float spawnClear = framing.HomeScreenPoint({0.0f, Board::kSpawnY - 1.0f}).y / s;
    // A narrow HUD keeps the NEXT box and the prop buttons in its band under the board.
    const float nextBottom = plan.compact ? canvas.y - HudRoom::kNarrowTopBand - kGap
                                          : canvas.y - HudRoom::kTopBand - 240.0f - kGap;
    const float top = std::min(spawnClear, nextBottom);
    const float floor = (plan.compact ? HudRoom::kBottomBand : 230.0f) + kGap;
    return {
        {plan.board.Centre().x / s, top}, true, {canvas.x - 2.0f * HudRoom::kMargin, top - floor}};
}

// The classic board: in the right-hand column, which the classic HUD leaves empty (landscape),
// or under the tiles (portrait).
Spot ClassicSpot(const ScreenPlan& plan, const CameraFraming& framing) {
    const Vector2 canvas = plan.HudCanvas();
    const float s = plan.hudScale;
    if (plan.arrangement == Arrangement::Landscape) {
        const float right = (plan.board.max.x / s + canvas.x) * 0.5f;
        const float column = (canvas.x - plan.board.max.x / s) - 2.0f * kGap;
        return {{right, canvas.y * 0.5f}, false, {column, canvas.y - 2.0f * HudRoom::kMargin}};
    }
    const float gridBottom =
        framing.HomeScreenPoint({0.0f, Board::kClassicCentreY - Board::kClassicHalf}).y / s;
    return {{canvas.x * 0.5f, gridBottom - kGap},
            true,
            {canvas.x - 2.0f * HudRoom::kMargin, gridBottom - kGap - HudRoom::kMargin}};
}

// Where the window leaves the classic tiles no room beside or under them: over their lower
// half, the width of the board.
Spot OverTheTiles(const ScreenPlan& plan, const CameraFraming& framing) {
    const float s = plan.hudScale;
    const float bottom =
        framing.HomeScreenPoint({0.0f, Board::kClassicCentreY - Board::kClassicHalf}).y / s;
    const float middle = framing.HomeScreenPoint({0.0f, Board::kClassicCentreY}).y / s;
    return {{plan.board.Centre().x / s, (bottom + middle) * 0.5f},
            false,
            {plan.board.Width() / s, middle - bottom},
            true};
}

// The card at `spot`: its size in its own units and its scale.
struct Fitted {
    Vector2 size{0.0f};
    float scale = 1.0f;
};

// The card wrapped to `width` (its own units) at `scale`.
Fitted Wrapped(engine::ui::RectTransform& card, engine::ui::Text& words, float width, float scale) {
    card.SetSizeDelta({width, kPadding.y + static_cast<float>(kFontSize)});
    const Vector2 size{width, words.PreferredHeight() + kPadding.y};
    card.SetSizeDelta(size);
    return {size, scale};
}

// Each line on a line of its own, as large as the room allows up to the HUD's scale; where that
// would be small, the lines wrap to the room at a comfortable size instead, or at the smallest
// readable one. `pixels` is screen pixels per unit of the card at scale 1.
Fitted FitCard(engine::ui::RectTransform& card, engine::ui::Text& words, const Spot& spot,
               float pixels) {
    const float font = static_cast<float>(kFontSize) * pixels;
    const float natural = words.PreferredWidth() + kPadding.x;
    Fitted f = Wrapped(card, words, natural, 1.0f);
    f.scale = std::min({1.0f, spot.room.x / f.size.x, spot.room.y / f.size.y});
    if (font * f.scale >= kComfortableFont) return f;
    if (!spot.compact) {
        const float comfortable = std::max(kComfortableFont / font, f.scale);
        Fitted wrapped =
            Wrapped(card, words, std::min(natural, spot.room.x / comfortable), comfortable);
        if (wrapped.size.y * comfortable <= spot.room.y) return wrapped;
        Wrapped(card, words, natural, 1.0f);
    }
    if (font * f.scale >= kSmallestFont) return f;
    const float smallest = std::max(kSmallestFont / font, f.scale);
    return Wrapped(card, words, std::min(natural, spot.room.x / smallest), smallest);
}

}  // namespace

game::FirstPlayHint& MakeHint(engine::Transform* hud) {
    auto& node = Node("FirstPlayHint", hud, Place::Fill());
    auto& hint = node.AddComponent<game::FirstPlayHint>();
    auto& place = node.AddComponent<HintPlacement>();
    place.hint = &hint;
    auto& card = Panel("Card", &node.GetTransform(), Place::Centre({0, 0}, {640, 300}), "panel",
                       engine::Color{1, 1, 1, 0.9f});
    auto& words =
        Label("Text", &card.GetTransform(), Place{{0, 0}, {1, 1}, {0, 0}, -kPadding, {0.5f, 0.5f}},
              "", kFontSize, Ink());
    words.SetLineSpacing(1.15f);
    hint.text = &words;
    hint.box = &card.GetGameObject();
    card.GetGameObject().SetActive(false);
    return hint;
}

void HintPlacement::Apply(const ScreenPlan& plan, const CameraFraming& f) {
    game::FirstPlayHint* h = hint.Get();
    engine::GameObject* card = h ? h->box.Get() : nullptr;
    engine::ui::Text* words = h ? h->text.Get() : nullptr;
    const auto* camera = f.GetComponent<engine::Camera>();
    if (!card || !words || !camera || plan.hudScale <= 0.0f) return;
    Spot spot = camera->orthographic ? ClassicSpot(plan, f) : BoardSpot(plan, f);
    Fitted fit = FitCard(RectOf(*card), *words, spot, plan.hudScale);
    if (camera->orthographic &&
        (spot.room.x * plan.hudScale < kNarrowestColumn || fit.size.y * fit.scale > spot.room.y)) {
        spot = OverTheTiles(plan, f);
        fit = FitCard(RectOf(*card), *words, spot, plan.hudScale);
    }
    const Vector2 centre =
        spot.hangs ? spot.anchor - Vector2(0.0f, fit.size.y * fit.scale * 0.5f) : spot.anchor;
    PlaceAt(*card, centre);
    card->GetTransform().SetLocalScale({fit.scale, fit.scale, 1.0f});
}

void HintPlacement::LateUpdate() {
    const game::FirstPlayHint* h = hint.Get();
    const ScreenLayout* l = layout.Get();
    const CameraFraming* f = framing.Get();
    if (!h || !l || !f || !h->IsShown() || !h->text) return;
    const ScreenPlan& plan = l->Plan();
    const auto* camera = f->GetComponent<engine::Camera>();
    const bool classic = camera && camera->orthographic;
    const std::string& text = h->text->GetText();
    const bool same = plan.board.min == m_laidOutBoard.min &&
                      plan.board.max == m_laidOutBoard.max && plan.hudScale == m_laidOutScale &&
                      classic == m_laidOutClassic && text == m_laidOutText;
    if (same) return;
    Apply(plan, *f);
    m_laidOutBoard = plan.board;
    m_laidOutScale = plan.hudScale;
    m_laidOutClassic = classic;
    m_laidOutText = text;
}

}  // namespace app::layout
