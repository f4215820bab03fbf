/*
 * Turns text into a shape that can be filled, grown and shaded. Layout decodes the string, takes
 * each glyph's outline from stb_truetype and flattens it into straight edges; TextShape samples
 * the signed distance to those edges on a pixel grid and returns a function that interpolates it.
 * FitText runs Layout at a probe size to choose a style, so the usual order is FitText, Layout,
 * TextShape. The shared state is the bold font, loaded on the first call of Bold and kept from
 * then on.
 */
#include "tools/artgen/Font.h"

#include <cassert>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace artgen {

struct Font::Impl {
    // The font info keeps a pointer into this buffer and makes no copy, so the bytes must live as
    // long as info and must not be resized after stbtt_InitFont.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

namespace {

// Decodes the UTF-8 the captions use (ASCII and a few symbols).
std::vector<int> Codepoints(std::string_view text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte. For × (C3 97) the length is 2, 0xC3 &
        // 0x1F is 3, and 3 << 6 | 0x17 gives 0xD7.
        int cp = length == 1 ? c : c & (0x3F >> (length - 1));
        // A sequence cut off by the end of the text is decoded from the bytes present, without
        // reading past it.
        for (int k = 1; k < length && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(length);
    }
    return out;
}

// Curves are flattened finely enough that the straight pieces never show at game sizes.
constexpr int kCurveSteps = 10;

Vec2 Bezier(Vec2 a, Vec2 control, Vec2 b, float t) {
    const float u = 1.0f - t;
    return u * u * a + 2.0f * u * t * control + t * t * b;
}

TextOutline::Glyph GlyphEdges(const stbtt_fontinfo& info, int codepoint, Vec2 pen, Vec2 scale) {
    TextOutline::Glyph glyph;
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetCodepointShape(&info, codepoint, &vertices);
    Vec2 last(0.0f);
    // Font units have y up and pictures y down, so y is negated; letters standing on the baseline
    // reach into negative y.
    auto toPixels = [&](float x, float y) { return pen + Vec2(x * scale.x, -y * scale.y); };
    for (int i = 0; i < count; ++i) {
        const stbtt_vertex& v = vertices[i];
        const Vec2 to = toPixels(v.x, v.y);
        // A move record matches neither branch: it adds no edge and just sets last, where the next
        // contour starts.
        if (v.type == STBTT_vline) {
            glyph.edges.push_back({last, to});
        } else if (v.type == STBTT_vcurve) {
            const Vec2 control = toPixels(v.cx, v.cy);
            Vec2 prev = last;
            for (int s = 1; s <= kCurveSteps; ++s) {
                const Vec2 next = Bezier(last, control, to, float(s) / kCurveSteps);
                glyph.edges.push_back({prev, next});
                prev = next;
            }
        }
        last = to;
    }
    stbtt_FreeShape(&info, vertices);
    // Inverted limits let the first edge set both corners. A glyph without edges, such as a space,
    // keeps them inverted, and Layout leaves it out.
    glyph.min = Vec2(std::numeric_limits<float>::max());
    glyph.max = Vec2(std::numeric_limits<float>::lowest());
    for (const auto& e : glyph.edges) {
        glyph.min = glm::min(glyph.min, glm::min(e.a, e.b));
        glyph.max = glm::max(glyph.max, glm::max(e.a, e.b));
    }
    return glyph;
}

float SegmentDistance2(Vec2 p, const TextOutline::Edge& e) {
    const Vec2 pa = p - e.a, ba = e.b - e.a;
    const float len2 = glm::dot(ba, ba);
    // An edge of zero length would divide by zero, so h is 0 there and the distance is taken to
    // its start.
    const float h = len2 > 0.0f ? Clamp01(glm::dot(pa, ba) / len2) : 0.0f;
    const Vec2 d = pa - ba * h;
    return glm::dot(d, d);
}

// Counts crossings of a ray from p toward +x, signed by the edge's direction. An edge from (0, 0)
// to (0, 10) gives 1 for p = (-5, 5) and 0 for p = (5, 5). Using <= for both ends counts a vertex
// shared by two edges once and leaves out horizontal edges.
int Winding(Vec2 p, const TextOutline::Edge& e) {
    if ((e.a.y <= p.y) == (e.b.y <= p.y)) return 0;
    const float t = (p.y - e.a.y) / (e.b.y - e.a.y);
    if (e.a.x + t * (e.b.x - e.a.x) <= p.x) return 0;
    return e.b.y > e.a.y ? 1 : -1;
}

float BoxDistance2(Vec2 p, Vec2 lo, Vec2 hi) {
    const Vec2 d = glm::max(glm::max(lo - p, p - hi), Vec2(0.0f));
    return glm::dot(d, d);
}

// Exact signed distance to the text at one point (negative inside).
float OutlineDistance(const TextOutline& outline, Vec2 p) {
    float best = std::numeric_limits<float>::max();
    int winding = 0;
    for (const auto& glyph : outline.glyphs) {
        if (glyph.edges.empty()) continue;
        const bool inBox = BoxDistance2(p, glyph.min, glyph.max) == 0.0f;
        // A glyph whose box is no nearer than the best so far cannot improve it. One whose box
        // holds p is still walked, because its winding decides the sign.
        if (!inBox && BoxDistance2(p, glyph.min, glyph.max) >= best) continue;
        for (const auto& e : glyph.edges) {
            best = std::min(best, SegmentDistance2(p, e));
            // Closed contours wind to zero around a point outside their box, so the sum is needed
            // just for points within it.
            if (inBox) winding += Winding(p, e);
        }
    }
    const float d = std::sqrt(best);
    // Any winding other than zero counts as inside, so overlapping letters stay solid, while a
    // hole wound the opposite way cancels to zero and stays open.
    return winding != 0 ? -d : d;
}

std::vector<unsigned char> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("artgen: cannot read font ") + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Font::Font(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header merely
// declares.
Font::~Font() = default;

const Font& Font::Bold() {
    static const Font font = [] {
        auto impl = std::make_unique<Impl>();
        impl->bytes = ReadFile(ARTGEN_FONT_PATH);
        if (!stbtt_InitFont(&impl->info, impl->bytes.data(), 0))
            throw std::runtime_error("artgen: not a TrueType font: " ARTGEN_FONT_PATH);
        return Font(std::move(impl));
    }();
    return font;
}

TextOutline Font::Layout(std::string_view text, const TextStyle& style) const {
    const stbtt_fontinfo& info = m_impl->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, style.size);
    const Vec2 glyphScale(scale * style.squeeze, scale);
    TextOutline outline;
    outline.min = Vec2(std::numeric_limits<float>::max());
    outline.max = Vec2(std::numeric_limits<float>::lowest());
    const std::vector<int> codepoints = Codepoints(text);
    float penX = 0.0f;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        TextOutline::Glyph glyph = GlyphEdges(info, codepoints[i], Vec2(penX, 0.0f), glyphScale);
        if (!glyph.edges.empty()) {
            outline.min = glm::min(outline.min, glyph.min);
            outline.max = glm::max(outline.max, glyph.max);
            outline.glyphs.push_back(std::move(glyph));
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, codepoints[i], &advance, &bearing);
        // Squeeze narrows the advances along with the outlines. Tracking is in ems and ignores it:
        // -0.02 at size 100 pulls the next letter back by 2 pixels.
        penX += float(advance) * glyphScale.x + style.tracking * style.size;
        if (i + 1 < codepoints.size())
            penX += float(stbtt_GetCodepointKernAdvance(&info, codepoints[i], codepoints[i + 1])) *
                    glyphScale.x;
    }
    // Without ink the inverted limits would give a huge negative size, so the bounds collapse to
    // the origin.
    if (outline.glyphs.empty()) outline.min = outline.max = Vec2(0.0f);
    return outline;
}

TextOutline Shifted(TextOutline outline, Vec2 offset) {
    for (auto& glyph : outline.glyphs) {
        for (auto& e : glyph.edges) {
            e.a += offset;
            e.b += offset;
        }
        glyph.min += offset;
        glyph.max += offset;
    }
    outline.min += offset;
    outline.max += offset;
    return outline;
}

TextOutline Merged(TextOutline a, const TextOutline& b) {
    // An outline without glyphs has its bounds at the origin, and merging those would stretch the
    // other's box to reach it.
    if (a.glyphs.empty()) return b;
    if (b.glyphs.empty()) return a;
    a.glyphs.insert(a.glyphs.end(), b.glyphs.begin(), b.glyphs.end());
    a.min = glm::min(a.min, b.min);
    a.max = glm::max(a.max, b.max);
    return a;
}

Shape TextShape(const TextOutline& outline, Vec2 centre, float reach) {
    struct Field {
        Vec2 origin;
        int width = 0, height = 0;
        std::vector<float> values;
    };
    auto field = std::make_shared<Field>();
    field->origin = glm::floor(outline.min - Vec2(reach));
    const Vec2 extent = glm::ceil(outline.max + Vec2(reach)) - field->origin;
    field->width = int(extent.x) + 1;
    field->height = int(extent.y) + 1;
    field->values.resize(std::size_t(field->width) * field->height);
    for (int y = 0; y < field->height; ++y)
        for (int x = 0; x < field->width; ++x)
            field->values[std::size_t(y) * field->width + x] =
                OutlineDistance(outline, field->origin + Vec2(x, y));
    const Vec2 shift = (outline.min + outline.max) * 0.5f - centre;
    return [field, shift](Vec2 p) {
        const Vec2 local = p + shift - field->origin;
        const Vec2 inside =
            glm::clamp(local, Vec2(0.0f), Vec2(field->width - 1, field->height - 1));
        // Past the grid the result is the value at the nearest border point plus the distance to
        // it. That is never less than the true distance but not exact, so reach must exceed the
        // widest Grow applied to the text.
        const float beyond = glm::length(local - inside);
        // Capped so that x0 + 1 stays a valid column. With a width of 10, the right border at 9
        // gives x0 = 8 and tx = 1.
        const int x0 = std::min(int(inside.x), field->width - 2);
        const int y0 = std::min(int(inside.y), field->height - 2);
        const float tx = inside.x - float(x0), ty = inside.y - float(y0);
        auto at = [&](int x, int y) { return field->values[std::size_t(y) * field->width + x]; };
        const float top = Mix(at(x0, y0), at(x0 + 1, y0), tx);
        const float bottom = Mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
        return Mix(top, bottom, ty) + beyond;
    };
}

TextStyle FitText(std::string_view text, Vec2 box, float maxSize, float squeeze, float tracking) {
    constexpr float kProbe = 100.0f;
    const TextStyle probe{kProbe, squeeze, tracking};
    const Vec2 ink = Font::Bold().Layout(text, probe).Size();
    assert(ink.x > 0.0f && ink.y > 0.0f);
    // Ink scales in proportion to the em size, tracking included, so one probe is enough. Ink of
    // 200 by 80 at size 100 in a box of 80 by 30 gives limits of 40 and 37.5, and the smallest
    // wins.
    const float size = std::min({maxSize, kProbe * box.x / ink.x, kProbe * box.y / ink.y});
    return {size, squeeze, tracking};
}

}  // namespace artgen
