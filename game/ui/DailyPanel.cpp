#include "game/ui/DailyPanel.h"

#include <chrono>

#include "engine/core/Translation.h"
#include "game/data/DailyBoard.h"
#include "game/ui/HomePanel.h"
#include "game/ui/PanelControls.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// The short name of a date's weekday, in the player's language.
std::string Weekday(const std::string& date) {
    static constexpr const char* kNames[] = {N_("Sun"), N_("Mon"), N_("Tue"), N_("Wed"),
                                             N_("Thu"), N_("Fri"), N_("Sat")};
    int y = 0, m = 0, d = 0;
    if (std::sscanf(date.c_str(), "%d-%d-%d", &y, &m, &d) != 3) return {};
    const std::chrono::year_month_day ymd{std::chrono::year(y),
                                          std::chrono::month(static_cast<unsigned>(m)),
                                          std::chrono::day(static_cast<unsigned>(d))};
    if (!ymd.ok()) return {};
    return engine::Tr(kNames[std::chrono::weekday(std::chrono::sys_days(ymd)).c_encoding()]);
}

}  // namespace

std::string DailyPanel::TodayLine(const std::optional<int>& best) {
    if (!best) return engine::Tr(N_("Not played yet today"));
    return engine::Tr(N_("Today's best: {}"), std::to_string(*best));
}

std::string DailyPanel::DayLine(const std::string& date, const std::optional<int>& best) {
    return Weekday(date) + " " + date + "   " + (best ? std::to_string(*best) : std::string("-"));
}

void DailyPanel::Start() {
    Bind(playBtn, [this] { Play(); });
    Bind(watchBtn, [this] { Watch(); });
    Bind(back, [this] { Close(); });
}

void DailyPanel::Show() {
    BasePanel::Show();
    UpdateUI();
}

// Read afresh at every show: a game just played is in it.
void DailyPanel::UpdateUI() {
    DailyBoard& board = DailyBoard::Instance();
    const std::string today = DailyBoard::Today();
    SetText(todayText, TodayLine(board.Best(today)));
    const auto days = DailyBoard::DaysUpTo(today, kDaysShown);
    for (std::size_t i = 0; i < dayTexts.size() && i < days.size(); ++i)
        SetText(dayTexts[i], DayLine(days[i], board.Best(days[i])));
    if (engine::ui::Button* b = watchBtn.Get()) b->SetInteractable(hasDay && hasDay(today));
}

void DailyPanel::Watch() {
    if (watchDay) watchDay(DailyBoard::Today());
}

void DailyPanel::Play() {
    Close();
    if (HomePanel* home = UIManager::Instance().HomePanel.Get())
        home->StartDaily(DailyBoard::Today());
}

}  // namespace game
