// The built-in player of --autoplay. It plays through real input, as a person would: in the board
// modes it presses on the board, drags the held body to a random x at a human pace and lets go;
// it presses the start overlay's play button and the game-over panel's continue; in the classic
// mode it swipes.
#pragma once

#include <cstdint>
#include <deque>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace app {

class AutoPlayer : public engine::Component {
public:
    void Update() override;

private:
    void PlayBoard();
    void PlayClassic();
    bool PressVisibleButtons();
    // Queues an event `framesFromNow` frames ahead (0: it applies at the next frame).
    void Later(int framesFromNow, engine::InputEvent::Type type, engine::Vector2 at);
    void Tap(engine::Vector2 screen);

    struct Planned {
        int frame;
        engine::InputEvent event;
    };
    std::deque<Planned> m_plan;
    bool m_dragging = false;
    float m_targetX = 0.0f;
    engine::Vector2 m_pointer{0.0f};
    int m_idleUntil = 0;
    // The player's own dice: the game's generator must roll the same with or without it, so a
    // recording of an autoplayed game replays into the same game.
    std::mt19937 m_random{20261223u};
    int Roll(int minInclusive, int maxExclusive);
    float Roll(float minInclusive, float maxInclusive);
};

}  // namespace app
