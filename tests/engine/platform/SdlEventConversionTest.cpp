/*
 * Feeds hand-built SDL events to ConvertSdlEvent and checks the optional InputEvent that comes
 * back. Small builder functions fill in the union member that belongs to the event type, and
 * tables pair the events with the expected result. No window is involved, since the conversion
 * takes the size in points and pixels as an argument. One test covers positions, one the key
 * mapping, and one the events that must yield nothing.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/SdlEventConversion.h"

namespace {

using engine::ConvertSdlEvent;
using engine::InputEvent;
using engine::KeyCode;
using engine::SurfaceMetrics;
using engine::Vector2;
using Type = InputEvent::Type;

// A 540 x 960 point window on a screen of two pixels a point.
constexpr SurfaceMetrics kRetina{540, 960, 1080, 1920};
// The same window without scaling, so that a missing or doubled scale shows up against kRetina.
constexpr SurfaceMetrics kPlain{540, 960, 540, 960};

// The which field names the mouse an event came from; SDL_TOUCH_MOUSEID there marks one that SDL
// synthesised from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, not in points, so they scale
// by the pixel size alone.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero repeat marks the key-downs that come while a key is held; mod carries the modifier
// bits.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0, Uint32 type = SDL_KEYDOWN, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// SDL counts y down from the top, the game up from the bottom. A press at (10, 20) with two pixels
// a point becomes (20, 1920 - 40) = (20, 1880); a finger at (0.25, 0.75) on 1080 x 1920 pixels
// becomes (270, 0.25 * 1920) = (270, 480). The flip uses the full height, so y = 0 gives 1920, not
// 1919.
TEST(SdlEventConversionTest, PointerAndTouchPositionsBecomeDrawablePixelsWithYUp) {
    const struct {
        const char* what;
        SDL_Event event;
        SurfaceMetrics metrics;
        Type type;
        Vector2 position;
        int finger;
    } cases[] = {
        {"press, one pixel a point",
         MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
         kPlain,
         Type::PointerDown,
         {10, 940},
         0},
        {"press, high DPI",
         MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
         kRetina,
         Type::PointerDown,
         {20, 1880},
         0},
        {"release at the top-left corner",
         MouseButton(SDL_MOUSEBUTTONUP, 0, 0),
         kRetina,
         Type::PointerUp,
         {0, 1920},
         0},
        {"move", MouseMotion(270, 480), kRetina, Type::PointerMove, {540, 960}, 0},
        {"finger down",
         Finger(SDL_FINGERDOWN, 3, 0.25f, 0.75f),
         kRetina,
         Type::TouchDown,
         {270, 480},
         3},
        {"finger move",
         Finger(SDL_FINGERMOTION, 7, 1.0f, 0.0f),
         kPlain,
         Type::TouchMove,
         {540, 960},
         7},
        {"finger up", Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), kPlain, Type::TouchUp, {270, 480}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto e = ConvertSdlEvent(c.event, c.metrics);
        // Stops at an empty result, which must not be dereferenced below.
        ASSERT_TRUE(e);
        EXPECT_EQ(e->type, c.type);
        EXPECT_FLOAT_EQ(e->position.x, c.position.x);
        EXPECT_FLOAT_EQ(e->position.y, c.position.y);
        EXPECT_EQ(e->fingerId, c.finger);
    }
}

TEST(SdlEventConversionTest, KeysTheGameUsesAreMapped) {
    const struct {
        SDL_Keycode key;
        KeyCode expected;
    } cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_LEFT, KeyCode::Left},     {SDLK_RIGHT, KeyCode::Right},
        {SDLK_UP, KeyCode::Up},         {SDLK_DOWN, KeyCode::Down},
        {SDLK_SPACE, KeyCode::Space},   {SDLK_RETURN, KeyCode::Return},
        {SDLK_TAB, KeyCode::Tab},       {SDLK_a, KeyCode::A},
        {SDLK_d, KeyCode::D},           {SDLK_w, KeyCode::W},
        {SDLK_s, KeyCode::S},
    };
    for (const auto& c : cases) {
        const auto e = ConvertSdlEvent(Key(c.key), kPlain);
        ASSERT_TRUE(e) << c.key;
        EXPECT_EQ(e->type, Type::Key);
        EXPECT_EQ(e->key, c.expected);
        // The release must give the same key code as the press, or the key would seem to stay
        // held.
        const auto up = ConvertSdlEvent(Key(c.key, 0, SDL_KEYUP), kPlain);
        ASSERT_TRUE(up) << c.key;
        EXPECT_EQ(up->type, Type::KeyUp);
        EXPECT_EQ(up->key, c.expected);
    }
    // Shift+Tab goes backwards through the focus: the press says Shift was held.
    const auto back = ConvertSdlEvent(Key(SDLK_TAB, 0, SDL_KEYDOWN, KMOD_LSHIFT), kPlain);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->shift);
    EXPECT_FALSE(ConvertSdlEvent(Key(SDLK_TAB), kPlain)->shift);
}

// An empty result means the event is dropped. A touch already arrives as a finger event, so
// letting through the mouse events SDL makes from it would count one tap twice.
TEST(SdlEventConversionTest, EventsThatAreNotTheGamesInputAreDropped) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const struct {
        const char* what;
        SDL_Event event;
    } cases[] = {
        {"a press SDL made up from a touch",
         MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
        {"a release SDL made up from a touch",
         MouseButton(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
        {"a move SDL made up from a touch", MouseMotion(5, 5, SDL_TOUCH_MOUSEID)},
        {"the right button", MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)},
        {"a held key repeating", Key(SDLK_ESCAPE, 1)},
        {"a key the game has no use for", Key(SDLK_q)},
        {"closing the window (the backend handles it)", quit},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ConvertSdlEvent(c.event, kRetina)) << c.what;
}

}  // namespace
