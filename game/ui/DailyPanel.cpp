/*
 * Fills the daily board's lines from DailyBoard and the optional keptGames, and starts or replays
 * games from its buttons. Start wires the buttons, and every Show runs UpdateUI, which sets the
 * texts and greys the Watch buttons that have nothing to play. Watch and WatchBest pass the
 * message they get back to Tell. With keptGames null the scores still show, but the Watch buttons
 * are greyed and their handlers do nothing.
 */
#include "game/ui/DailyPanel.h"

#include <chrono>

#include "engine/core/Translation.h"
#include "game/data/DailyBoard.h"
#include "game/ui/HomePanel.h"
#include "game/ui/PanelControls.h"
#include "game/ui/Toast.h"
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
    // A date such as 2027-02-30 parses but does not exist, so it is turned away before the
    // conversion to days.
    if (!ymd.ok()) return {};
    // c_encoding counts from Sunday as 0, so kNames must start with Sunday: 2027-01-04 gives 1,
    // "Mon".
    return engine::Tr(kNames[std::chrono::weekday(std::chrono::sys_days(ymd)).c_encoding()]);
}

constexpr GameType kModes[4] = {GameType::Ball, GameType::Cube, GameType::CubeSZ,
                                GameType::Classic};

// A kept game that would not play: the player reads why on the screen's notice.
void Tell(const std::string& message) {
    if (message.empty()) return;
    if (Toast* toast = engine::FindObjectOfType<Toast>()) toast->Show(message);
}

}  // namespace

std::string DailyPanel::TodayLine(const std::optional<int>& best) {
    if (!best) return engine::Tr(N_("Not played yet today"));
    return engine::Tr(N_("Today's best: {}"), std::to_string(*best));
}

std::string DailyPanel::DayLine(const std::string& date, const std::optional<int>& best) {
    // Tests whether a score is present, not its value, so a day with a score of 0 shows "0" and
    // not "-".
    return Weekday(date) + " " + date + "   " + (best ? std::to_string(*best) : std::string("-"));
}

std::string DailyPanel::BestLine(GameType mode, const std::optional<int>& kept) {
    // The home screen's names of the modes.
    static constexpr const char* kNames[4] = {N_("Balls"), N_("Colour Cubes"), N_("Number Cubes"),
                                              N_("Classic 4x4")};
    // The enum's number picks the name, so kNames must keep GameType's order, and a new mode needs
    // an entry here and room in the panel's arrays.
    return std::string(engine::Tr(kNames[static_cast<int>(mode)])) + "   " +
           (kept ? std::to_string(*kept) : std::string("-"));
}

void DailyPanel::Start() {
    Bind(playBtn, [this] { Play(); });
    Bind(watchBtn, [this] { Watch(); });
    for (GameType mode : kModes)
        Bind(bestWatchBtns[static_cast<std::size_t>(mode)], [this, mode] { WatchBest(mode); });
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
    // Stops at the shorter list, so texts beyond the days returned keep what they had.
    for (std::size_t i = 0; i < dayTexts.size() && i < days.size(); ++i)
        SetText(dayTexts[i], DayLine(days[i], board.Best(days[i])));
    if (engine::ui::Button* b = watchBtn.Get())
        b->SetInteractable(keptGames && keptGames->HasDay(today));
    for (GameType mode : kModes) {
        const auto i = static_cast<std::size_t>(mode);
        // One optional drives both the line and its button, so "-" goes with a greyed button.
        const std::optional<int> kept = keptGames ? keptGames->BestOf(mode) : std::nullopt;
        SetText(bestTexts[i], BestLine(mode, kept));
        if (engine::ui::Button* b = bestWatchBtns[i].Get()) b->SetInteractable(kept.has_value());
    }
}

void DailyPanel::Watch() {
    if (keptGames) Tell(keptGames->WatchDay(DailyBoard::Today()));
}

void DailyPanel::WatchBest(GameType mode) {
    if (keptGames) Tell(keptGames->WatchBest(mode));
    // A file found gone or damaged greys its button.
    UpdateUI();
}

void DailyPanel::Play() {
    // The panel closes even when there is no home screen to start the game.
    Close();
    if (HomePanel* home = UIManager::Instance().HomePanel.Get())
        home->StartDaily(DailyBoard::Today());
}

}  // namespace game
