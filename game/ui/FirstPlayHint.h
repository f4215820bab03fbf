// The few words a mode shows in its first game: how to play it and what to reach. They go at the
// player's first move, and the mode remembers in the stored settings that its hint was seen, so
// a later game starts clean. The settings panel can bring every hint back.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/battle/GameType.h"

namespace game {

class FirstPlayHint : public engine::Component {
public:
    // "HintSeen.Ball", "HintSeen.Cube", "HintSeen.CubeSZ", "HintSeen.Classic": 1 once seen.
    static constexpr const char* kSeenKeyPrefix = "HintSeen.";

    // The node shown while the hint is up, and its words.
    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::ui::Text> text;

    static std::string SeenKey(GameType type);
    static bool IsSeen(GameType type);
    // Whether any mode's hint has been seen (and so could be shown again).
    static bool AnySeen();
    // Every mode shows its hint again in its next game.
    static void ForgetSeen();
    static std::string TextFor(GameType type);

    // A game of `type` starts: its hint shows unless it was seen.
    void ShowFor(GameType type);
    void Hide();
    bool IsShown() const { return m_shown; }
    GameType Mode() const { return m_mode; }

    void Update() override;

private:
    // The moves the player has made in the board of `type` since the process started.
    static int MovesIn(GameType type);

    GameType m_mode = GameType::Ball;
    int m_movesAtShow = 0;
    bool m_shown = false;
};

}  // namespace game
