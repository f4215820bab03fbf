// The daily board's panel, opened from the home screen: today's date and best score, the best
// scores of the last seven days, and the button that plays today's game (again: the best counts).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"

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

    // "Today's best: 26" or "Not played yet today".
    static std::string TodayLine(const std::optional<int>& best);
    // "Mon 2027-01-04   26", "—" for a day not played.
    static std::string DayLine(const std::string& date, const std::optional<int>& best);

    void Start() override;
    void Show() override;
    void UpdateUI();
    void Play();
    void Watch();

    // The host's way to play a kept replay back; false when it could not. The file of a day's
    // best game is the host's too.
    static inline std::function<bool(const std::string& day)> watchDay;
    static inline std::function<bool(const std::string& day)> hasDay;
    engine::ui::Button* BackButton() override { return back.Get(); }
};

}  // namespace game
