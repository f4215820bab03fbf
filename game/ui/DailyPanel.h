// The daily board's panel, opened from the home screen: today's date and best score, the best
// scores of the last seven days, and the button that plays today's game (again: the best counts).
// Under them, the player's kept best game of each mode, each with its score and a Watch button.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/GameType.h"
#include "game/ui/BasePanel.h"
#include "game/ui/KeptGames.h"

namespace game {

class DailyPanel : public BasePanel {
public:
    static constexpr int kDaysShown = 7;

    engine::Ref<engine::ui::Button> playBtn;
    // Plays today's kept best game back (usable once one is kept).
    engine::Ref<engine::ui::Button> watchBtn;
    engine::Ref<engine::ui::Button> back;
    engine::Ref<engine::ui::Text> todayText;
    // The last seven days, today last.
    std::array<engine::Ref<engine::ui::Text>, kDaysShown> dayTexts;
    // Each mode's kept best game (indexed by GameType): its score, and the button that plays it
    // back (usable while one is kept).
    std::array<engine::Ref<engine::ui::Text>, 4> bestTexts;
    std::array<engine::Ref<engine::ui::Button>, 4> bestWatchBtns;

    // "Today's best: 26" or "Not played yet today".
    static std::string TodayLine(const std::optional<int>& best);
    // "Mon 2027-01-04   26", "—" for a day not played.
    static std::string DayLine(const std::string& date, const std::optional<int>& best);
    // "Balls   1234", "Balls   -" for a mode with no kept game.
    static std::string BestLine(GameType mode, const std::optional<int>& kept);

    void Start() override;
    void Show() override;
    void UpdateUI();
    void Play();
    void Watch();
    void WatchBest(GameType mode);

    // The host's kept games (none: nothing is kept, and nothing can be watched). Not owned: the
    // host's outlive the scene.
    KeptGames* keptGames = nullptr;
    engine::ui::Button* BackButton() override { return back.Get(); }
};

}  // namespace game
