// Nine-sliced panel art: buttons, the panel, the overlay, the progress bar and the toggle.
// Every stretchable centre row and column is uniform, so the pieces stretch cleanly.
#include "tools/artgen/Catalogue.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

// A button's resource name and colours. `name` needs a four-character prefix such as "btn_",
// because AddPanels drops four characters to get the colour word for the description. `lip` also
// tints the shade on the face.
struct ButtonColours {
    const char* name;
    Color top, bottom, lip;
};

// A chunky button: a darker lip under a glossy face, with a soft shadow.
Canvas Button(const ButtonColours& colours) {
    Canvas canvas(128, 128);
    // y grows downwards. The face spans rows 12..104, the lip reaches 113, and its shadow, 4 lower
    // and fading over 6, ends at 123. With the centre at 64 the shadow would run past the last
    // row.
    const Vec2 c(64, 58);
    const Shape face = RoundedBox(c, Vec2(58, 46), 34);
    const Shape lip = Translate(face, Vec2(0, 9));
    Shadow(canvas, lip, Vec2(0, 4), 6, Hex("#10142040"));
    Fill(canvas, lip, colours.lip);
    Fill(canvas, face, Linear(c - Vec2(0, 46), c + Vec2(0, 46), colours.top, colours.bottom));
    // An upward offset shades the bottom edge and a downward one the top, so the lip's colour
    // darkens the foot of the face and white lights its head.
    InnerShade(canvas, face, Vec2(0, -5), 8, WithAlpha(colours.lip, 0.45f));
    InnerShade(canvas, face, Vec2(0, 4), 5, Hex("#ffffff90"));
    // A gloss band over the top half.
    const Shape gloss = Intersect(Grow(face, -7), RoundedBox(c - Vec2(0, 29), Vec2(60, 14), 0));
    Fill(canvas, gloss,
         Linear(c - Vec2(0, 40), c - Vec2(0, 10), Hex("#ffffff70"), Hex("#ffffff18")), 2.0f);
    return canvas;
}

const ButtonColours kButtons[] = {
    {"btn_green", Hex("#8ee85a"), Hex("#4fc23a"), Hex("#2f8f2a")},
    {"btn_orange", Hex("#ffc24d"), Hex("#ff8a1f"), Hex("#c95b0e")},
    {"btn_blue", Hex("#6fd0ff"), Hex("#2f8ff0"), Hex("#1d5fb8")},
    {"btn_red", Hex("#ff8a7a"), Hex("#f0444a"), Hex("#b02437")},
    {"btn_grey", Hex("#d8dde6"), Hex("#a9b1c0"), Hex("#7a8396")},
};

Canvas Panel() {
    Canvas canvas(256, 256);
    const Vec2 c(128, 124);
    // The panel ends at row 234; the shadow, 8 lower with 14 pixels of fade, ends at exactly 256,
    // so a larger offset or blur would be cut off.
    const Shape panel = RoundedBox(c, Vec2(110), 44);
    Shadow(canvas, panel, Vec2(0, 8), 14, Hex("#10142050"));
    Fill(canvas, panel, Linear(c - Vec2(0, 110), c + Vec2(0, 110), Hex("#ffffff"), Hex("#f1f4fa")));
    InnerShade(canvas, panel, Vec2(0, -6), 10, Hex("#b8c2d660"));
    Fill(canvas, Outline(Grow(panel, -9), 2.5f), Hex("#e3e9f3"));
    return canvas;
}

Canvas Overlay() {
    Canvas canvas(32, 32);
    Wash(canvas, Solid(Hex("#0e1224a0")));
    return canvas;
}

Canvas BarBackground() {
    Canvas canvas(256, 64);
    // The radius equals half the height, which makes the ends half circles. They finish at x = 30,
    // inside the 32-pixel slice.
    const Shape bar = RoundedBox(Vec2(128, 32), Vec2(124, 26), 26);
    // This copy, 2 pixels lower, leaves a light line under the bar and also shows through it,
    // since the bar is translucent.
    Fill(canvas, Translate(bar, Vec2(0, 2)), Hex("#ffffff50"));
    Fill(canvas, bar, Hex("#2b3352b0"));
    InnerShade(canvas, bar, Vec2(0, 5), 8, Hex("#0a0e1c80"));
    return canvas;
}

Canvas BarFill() {
    Canvas canvas(256, 64);
    // Lies 4 pixels inside the groove on every side: x 8..248 against 4..252.
    const Shape bar = RoundedBox(Vec2(128, 32), Vec2(120, 22), 22);
    Fill(canvas, bar, Linear(Vec2(0, 10), Vec2(0, 54), Hex("#c6f36a"), Hex("#4fbf2e")));
    InnerShade(canvas, bar, Vec2(0, -4), 6, Hex("#2f8a2080"));
    const Shape gloss = Intersect(Grow(bar, -5), RoundedBox(Vec2(128, 19), Vec2(128, 7), 0));
    Fill(canvas, gloss, Hex("#ffffff70"), 2.0f);
    return canvas;
}

// White so the game can tint it (green when on, grey when off).
Canvas ToggleTrack() {
    Canvas canvas(128, 64);
    // The round ends finish at x = 32, exactly the slice margin, so a larger radius would put a
    // curve in the stretched part.
    const Shape track = RoundedBox(Vec2(64, 32), Vec2(58, 26), 26);
    Fill(canvas, Translate(track, Vec2(0, 2)), Hex("#ffffff60"));
    Fill(canvas, track, Hex("#f4f6fa"));
    InnerShade(canvas, track, Vec2(0, 5), 9, Hex("#5a647860"));
    return canvas;
}

Canvas ToggleKnob() {
    Canvas canvas(64, 64);
    const Shape knob = Circle(Vec2(32, 30), 24);
    Shadow(canvas, knob, Vec2(0, 3), 5, Hex("#10142060"));
    Fill(canvas, knob, Linear(Vec2(0, 6), Vec2(0, 54), Hex("#ffffff"), Hex("#e2e7ef")));
    InnerShade(canvas, knob, Vec2(0, -3), 4, Hex("#9aa3b460"));
    return canvas;
}

}  // namespace

void AddPanels(std::vector<Resource>& out) {
    // The lambda refers to the array element itself, which has static storage, so it can still run
    // after the loop. Looping over a local copy would leave it dangling.
    for (const ButtonColours& b : kButtons)
        out.push_back({std::string("Textures/UI/") + b.name,
                       "glossy rounded button with a darker lip (" + std::string(b.name + 4) + ")",
                       Texture(
                           128, 128, [&b] { return Button(b); }, glm::ivec4(44, 58, 44, 48))});
    // The corners stop curving 62 pixels in from the left, within the 72-pixel slice.
    out.push_back({"Textures/UI/panel", "soft white rounded panel with a drop shadow",
                   Texture(256, 256, Panel, glm::ivec4(72, 72, 72, 72))});
    out.push_back({"Textures/UI/overlay", "dark translucent navy to dim the game behind a panel",
                   Texture(32, 32, Overlay, glm::ivec4(8, 8, 8, 8))});
    out.push_back({"Textures/UI/bar_bg", "progress bar groove: dark translucent pill",
                   Texture(256, 64, BarBackground, glm::ivec4(32, 31, 32, 31))});
    out.push_back({"Textures/UI/bar_fill", "progress bar fill: glossy lime-to-green pill",
                   Texture(256, 64, BarFill, glm::ivec4(32, 31, 32, 31))});
    out.push_back({"Textures/UI/toggle_track",
                   "toggle track: white pill with an inner shadow, "
                   "tinted at run time",
                   Texture(128, 64, ToggleTrack, glm::ivec4(32, 31, 32, 31))});
    out.push_back({"Textures/UI/toggle_knob", "toggle knob: white disc with a soft shadow",
                   Texture(64, 64, ToggleKnob)});
}

}  // namespace artgen
