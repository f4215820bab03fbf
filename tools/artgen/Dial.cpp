// The lucky dial: a wheel of six equal segments with a golden rim of bulbs, and its pointer.
// Segment i is centred at 180° - 60° · i, measured counter-clockwise from +x: segment 0 on the
// left, then clockwise round the wheel. Each segment shows its prize from the dial table (record
// i is segment i); a segment the table does not fill stays plain.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/artgen/Catalogue.h"
#include "tools/artgen/DialTable.h"
#include "tools/artgen/Font.h"
#include "tools/artgen/Paint.h"
#include "tools/artgen/PropIcons.h"

namespace artgen {

namespace {

constexpr int kWheel = 512;
constexpr Vec2 kCentre(256.0f, 256.0f);
constexpr float kFace = 222.0f;

const Color kSegments[6] = {Hex("#ff6b6b"), Hex("#ffb340"), Hex("#ffe066"),
                            Hex("#6ad66a"), Hex("#4fc3f7"), Hex("#b17cff")};

// Angle of a picture point counter-clockwise from +x, in degrees [0, 360), as on paper (y up).
float PaperAngle(Vec2 p) {
    // Picture y grows downward, so the y difference is taken as centre minus point to make angles
    // run counter-clockwise as seen. A point straight above the centre gives 90.
    const float degrees = std::atan2(kCentre.y - p.y, p.x - kCentre.x) * 180.0f / kPi;
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

int SegmentAt(Vec2 p) {
    // Segment i covers 180° - 60° i ± 30°.
    const float fromFirst = std::fmod(180.0f + 30.0f - PaperAngle(p) + 360.0f, 360.0f);
    // At 120° the offset is 210 - 120 + 360 = 450, which wraps to 90, and 90 / 60 truncates to
    // segment 1. The added 360 keeps the fmod operand positive for angles above 210.
    return int(fromFirst / 60.0f) % 6;
}

// Read and parsed on the first call, then shared by later ones, so a table changed during the run
// is not picked up. A file that cannot be opened leaves no text, which ParseDialTable turns into
// no prizes and so a plain wheel.
const std::vector<DialPrize>& TablePrizes() {
    static const std::vector<DialPrize> prizes = [] {
        std::ifstream in(ARTGEN_DIAL_TABLE);
        std::stringstream text;
        text << in.rdbuf();
        return ParseDialTable(text.str());
    }();
    return prizes;
}

// The prize's picture upright in its segment, its amount under it.
void DrawPrize(Canvas& canvas, int segment, const DialPrize& prize) {
    const float a = Radians(180.0f - 60.0f * float(segment));
    // The sine is negated because y grows downward. Segment 1 has its middle at 120°, so dir is
    // about (-0.5, -0.87), up and to the left.
    const Vec2 dir(std::cos(a), -std::sin(a));
    const Vec2 at = kCentre + 104.0f * dir;
    const Canvas icon = prize.type == 0   ? CoinIcon()
                        : prize.type == 1 ? SmokeBallIcon()
                                          : HeavyBallIcon();
    canvas.Place(icon, at - Vec2(38, 50), Vec2(76, 76));
    const std::string amount = "×" + std::to_string(prize.amount);
    const TextStyle style = FitText(amount, Vec2(80, 30), 34.0f);
    // The reach of 8 covers the 3 pixels by which the text is grown for its dark outline, so that
    // edge still falls in the exact part of the distance field.
    const Shape text = TextShape(Font::Bold().Layout(amount, style), at + Vec2(0, 36), 8.0f);
    Fill(canvas, Grow(text, 3.0f), Hex("#5a2a0ad0"));
    Fill(canvas, text, Hex("#ffffff"));
}

// Painted from back to front, since later fills cover earlier ones. The hub comes after the spokes
// because it hides the point where all six meet, and the prizes come after the face's shading so
// that it does not darken them.
Canvas Wheel() {
    Canvas canvas(kWheel, kWheel);
    Shadow(canvas, Circle(kCentre, 248), Vec2(0, 6), 6, Hex("#10142050"));
    const Shape rim = Circle(kCentre, 248);
    Fill(canvas, rim,
         Linear(kCentre - Vec2(0, 248), kCentre + Vec2(0, 248), Hex("#ffe07a"), Hex("#e89a1c")));
    InnerShade(canvas, rim, Vec2(0, -5), 6, Hex("#a8600c80"));
    // Four pixels wider than the face that is painted over it next, so just a thin dark ring stays
    // visible between rim and face.
    Fill(canvas, Circle(kCentre, kFace + 4), Hex("#b8680e"));
    const Shape face = Circle(kCentre, kFace);
    Fill(canvas, face, [](Vec2 p) {
        const Color base = kSegments[SegmentAt(p)];
        const float t = glm::length(p - kCentre) / kFace;
        return MixColor(Shade(base, 0.35f), base, Smoothstep(0.0f, 0.9f, t));
    });
    for (int i = 0; i < 6; ++i) {
        // The extra 30° puts the spoke on a boundary, not in a segment's middle: for i = 0 it lies
        // at 210°, the edge shared by segments 0 and 5.
        const float a = Radians(180.0f - 60.0f * float(i) + 30.0f);
        const Vec2 edge = kCentre + kFace * Vec2(std::cos(a), -std::sin(a));
        Fill(canvas, Capsule(kCentre, edge, 3.5f), Hex("#fffaf0"));
    }
    InnerShade(canvas, face, Vec2(0, 8), 16, Hex("#10142038"));
    const std::vector<DialPrize>& prizes = TablePrizes();
    // Records past the sixth are ignored. The type check has to come before the call, because
    // DrawPrize takes anything other than 0 or 1 for a heavy ball.
    for (std::size_t i = 0; i < prizes.size() && i < 6; ++i)
        if (prizes[i].type >= 0 && prizes[i].type <= 2) DrawPrize(canvas, int(i), prizes[i]);
    for (int i = 0; i < 18; ++i) {
        const float a = float(i) * kTau / 18.0f;
        // Sockets of radius 8 at 235 span 227 to 243, between the dark ring's edge at 226 and the
        // rim's at 248. The even count lets the two bulb colours alternate all the way round.
        const Vec2 at = kCentre + 235.0f * Vec2(std::cos(a), std::sin(a));
        const Color bulb = i % 2 ? Hex("#fffbe6") : Hex("#fff09a");
        FillNear(canvas, at, 12, Circle(at, 8), Hex("#c47712"));
        FillNear(canvas, at, 10, Circle(at, 6), bulb);
        FillNear(canvas, at, 5, Circle(at - Vec2(2), 2), Hex("#ffffff"));
    }
    const Shape hub = Circle(kCentre, 34);
    Shadow(canvas, hub, Vec2(0, 4), 6, Hex("#10142060"));
    Fill(canvas, hub,
         Linear(kCentre - Vec2(0, 34), kCentre + Vec2(0, 34), Hex("#fff1a6"), Hex("#f0a326")));
    InnerShade(canvas, hub, Vec2(0, -4), 6, Hex("#a8600c90"));
    Fill(canvas, Star(kCentre, 18, 8, 5), Hex("#ffffffd0"));
    return canvas;
}

// Points straight down, tip at the bottom middle: it sits above the wheel's top.
Canvas Pointer() {
    Canvas canvas(128, 128);
    // The tip at y = 116 grows by 3 here and by 4 more for the pale outline, so it ends near 123
    // of the canvas's 128 pixels.
    const Shape body = SmoothUnion(RoundedBox(Vec2(64, 30), Vec2(36, 20), 16),
                                   Grow(Polygon({{34, 40}, {94, 40}, {64, 116}}), 3.0f), 10.0f);
    Shadow(canvas, body, Vec2(0, 4), 5, Hex("#10142060"));
    Fill(canvas, Grow(body, 4), Hex("#fff4d6"));
    Fill(canvas, body, Linear(Vec2(0, 12), Vec2(0, 120), Hex("#ff7a6b"), Hex("#d8283e")));
    InnerShade(canvas, body, Vec2(0, 4), 6, Hex("#ffffff70"));
    const Shape stud = Circle(Vec2(64, 34), 12);
    Fill(canvas, stud, Linear(Vec2(0, 22), Vec2(0, 46), Hex("#fff1a6"), Hex("#f0a326")));
    InnerShade(canvas, stud, Vec2(0, -3), 4, Hex("#a8600c90"));
    return canvas;
}

}  // namespace

std::vector<DialPrize> ParseDialTable(const std::string& json) {
    std::vector<DialPrize> prizes;
    // With these arguments malformed text yields a discarded value instead of an exception. That
    // value is not an array, so the result is empty.
    const nlohmann::json table = nlohmann::json::parse(json, nullptr, false);
    if (!table.is_array()) return prizes;
    for (const auto& record : table) {
        DialPrize p;
        if (record.is_object()) {
            p.type = record.value("AwardType", -1);
            p.amount = record.value("Num", 0);
        }
        // Pushed even when the record is not an object, because the position in the result is the
        // segment number. Skipping one would move the prizes after it round by a segment.
        prizes.push_back(p);
    }
    return prizes;
}

void AddDial(std::vector<Resource>& out) {
    out.push_back({"Textures/UI/dial_wheel",
                   "lucky dial: six segments (red, orange, yellow, green, blue, violet), segment "
                   "i centred at 180° - 60°·i counter-clockwise from +x (0 on the left, then "
                   "clockwise), each with its prize from Config/DialInfo (coin, smoke or heavy "
                   "ball and ×amount), gold rim with 18 bulbs, gold hub",
                   Texture(kWheel, kWheel, Wheel)});
    // The size repeats the one written in Pointer's canvas, so the two must change together.
    out.push_back({"Textures/UI/dial_pointer",
                   "red pointer with a gold stud, tip at the bottom middle (points down)",
                   Texture(128, 128, Pointer)});
}

}  // namespace artgen
