// The daily board: one ball game a day, the same for every player of a version (an empty board
// and a sequence seeded by the UTC date), and the best score of each day, kept in a file of its
// own in the data folder ("daily.json"). The archive knows nothing of it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/Singleton2.h"

namespace game {

class DailyBoard : public Singleton2<DailyBoard> {
public:
    static constexpr const char* kFileName = "daily.json";
    // The days kept: two months, more than the panel shows.
    static constexpr std::size_t kDaysKept = 60;
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;

    // The seed of a day's game: a stable digest of "YYYY-MM-DD" (no library's hash, whose
    // value may change with the library).
    static std::uint32_t Seed(std::string_view date);
    // Today's date in UTC, "YYYY-MM-DD", by the game's wall clock.
    static std::string Today();
    // The `count` days that end with `day` (the oldest first).
    static std::vector<std::string> DaysUpTo(std::string_view day, int count);
    static bool IsDate(std::string_view text);

    // The best score of a day, if one was played.
    std::optional<int> Best(std::string_view day);
    // A score reached in the day's game; kept (and written) when it is the day's best.
    void Offer(std::string_view day, int score);

    // The file's text for `days`: the newest kDaysKept days.
    static std::string Format(const std::map<std::string, int, std::less<>>& days);
    // Nothing for a text that is no daily board.
    static std::optional<std::map<std::string, int, std::less<>>> Parse(std::string_view text);

private:
    void Load();

    bool m_loaded = false;
    // A file that could not be read is left as it is for the session.
    bool m_blocked = false;
    std::map<std::string, int, std::less<>> m_days;
};

}  // namespace game
