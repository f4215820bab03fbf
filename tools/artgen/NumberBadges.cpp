#include "tools/artgen/NumberBadges.h"

#include <array>
#include <mutex>
#include <string>

#include "tools/artgen/Font.h"
#include "tools/artgen/LevelNames.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

constexpr Vec2 kCentre(kBadgeSize * 0.5f);
// The badge leaves a clear margin so the texture's clamped edge is transparent.
constexpr float kHalf = 110.0f, kCorner = 48.0f;

struct BadgeLook {
    Color fillTop, fillBottom, rim, digitsTop, digitsBottom;
};

const BadgeLook kPlain{Hex("#ffffff"), Hex("#eceff5"), Hex("#d3d9e4"), Hex("#4d5363"),
                       Hex("#2c303b")};
const BadgeLook kGolden{Hex("#fffbef"), Hex("#ffefc9"), Hex("#f2b230"), Hex("#5e4622"),
                        Hex("#3b2a10")};

// The digits big, and a K or M suffix a size smaller beside them, so "8" and "8K" never read
// alike and four digits plus a letter still fit.
TextOutline Caption(int level) {
    const std::string caption = LevelCaption(level);
    const bool suffixed = caption.back() == 'K' || caption.back() == 'M';
    const std::string digits = suffixed ? caption.substr(0, caption.size() - 1) : caption;
    const float squeeze = digits.size() >= 3 ? 0.84f : 0.94f;
    const float suffixScale = 0.72f;
    const float width = digits.size() >= 4 ? 186.0f : digits.size() == 3 ? 176.0f : 164.0f;
    // Fit the whole caption as if the suffix were a full-size letter, then shrink the letter.
    const float probeWidth =
        suffixed ? width * (float(digits.size()) + 1.0f) / (float(digits.size()) + suffixScale)
                 : width;
    TextStyle style = FitText(caption, Vec2(probeWidth, 112.0f), 170.0f, squeeze, -0.02f);
    TextOutline outline = Font::Bold().Layout(digits, style);
    if (suffixed) {
        TextStyle small = style;
        small.size *= suffixScale;
        const TextOutline letter = Font::Bold().Layout(caption.substr(caption.size() - 1), small);
        const float gap = style.size * 0.03f;
        outline = Merged(outline, Shifted(letter, Vec2(outline.max.x + gap - letter.min.x, 0.0f)));
    }
    // Fit the result into the badge's text area.
    const Vec2 ink = outline.Size();
    const float shrink = std::min({1.0f, width / ink.x, 112.0f / ink.y});
    if (shrink < 1.0f) {
        for (auto& glyph : outline.glyphs) {
            for (auto& e : glyph.edges) {
                e.a *= shrink;
                e.b *= shrink;
            }
            glyph.min *= shrink;
            glyph.max *= shrink;
        }
        outline.min *= shrink;
        outline.max *= shrink;
    }
    return outline;
}

void DrawSparkle(Canvas& canvas, Vec2 at, float size, Color color) {
    Fill(canvas, Star(at, size, size * 0.28f, 4), color);
}

}  // namespace

Canvas NumberBadge(int level) {
    const BadgeLook& look = IsMilestone(level) ? kGolden : kPlain;
    Canvas canvas(kBadgeSize, kBadgeSize);
    const Shape badge = RoundedBox(kCentre, Vec2(kHalf), kCorner);
    Shadow(canvas, badge, Vec2(0.0f, 4.0f), 8.0f, Hex("#1a1f2e48"));
    Fill(canvas, badge,
         Linear(kCentre - Vec2(0, kHalf), kCentre + Vec2(0, kHalf), look.fillTop, look.fillBottom));
    // A raised feel: shade along the lower inside edge, light along the top.
    InnerShade(canvas, badge, Vec2(0.0f, -7.0f), 12.0f, Hex("#8a93a838"));
    InnerShade(canvas, badge, Vec2(0.0f, 5.0f), 6.0f, Hex("#ffffffb0"));
    const float rimWidth = IsMilestone(level) ? 9.0f : 3.0f;
    Fill(canvas, Outline(Grow(badge, -rimWidth * 0.5f), rimWidth), look.rim);
    if (IsMilestone(level)) {
        Fill(canvas, Outline(Grow(badge, -rimWidth - 1.5f), 1.5f), Hex("#ffe9a8"));
        for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)})
            DrawSparkle(canvas, kCentre + corner * 76.0f, 11.0f, Hex("#f4b52e"));
    }

    const Shape text = TextShape(Caption(level), kCentre + Vec2(0.0f, 2.0f), 12.0f);
    Shadow(canvas, text, Vec2(0.0f, 3.0f), 4.0f, Hex("#1a1f2e40"));
    Fill(canvas, text,
         Linear(kCentre - Vec2(0, 56), kCentre + Vec2(0, 56), look.digitsTop, look.digitsBottom));
    InnerShade(canvas, text, Vec2(0.0f, 3.0f), 3.0f, Hex("#ffffff30"));
    return canvas;
}

}  // namespace artgen

namespace artgen {

const Canvas& SharedBadge(int level) {
    static std::array<std::once_flag, kLevelCount + 1> once;
    static std::array<Canvas, kLevelCount + 1> badges;
    std::call_once(once.at(std::size_t(level)), [&] { badges[level] = NumberBadge(level); });
    return badges[level];
}

}  // namespace artgen
