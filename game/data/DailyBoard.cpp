/*
 * Keeps the best score of each calendar day and turns a date text into a random seed. Best and
 * Offer first go through Load, which reads the file a single time; Parse and Format convert
 * between its text and the date-ordered map. Offer rewrites the whole file when a day gets its
 * first or a higher score, unless Load has set m_blocked, and then the scores live in memory
 * alone.
 */
#include "game/data/DailyBoard.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace game {
namespace {

std::filesystem::path FilePath() {
    return std::filesystem::path(engine::Application::PersistentDataPath()) / DailyBoard::kFileName;
}

// The shape check comes first because the digits are read at fixed positions. A well-formed text
// can still name no real day: "2023-02-29" passes IsDate and is turned away by ok().
std::optional<std::chrono::sys_days> DayOf(std::string_view date) {
    if (!DailyBoard::IsDate(date)) return std::nullopt;
    auto number = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i)
            v = v * 10 + (date[i] - '0');
        return v;
    };
    const std::chrono::year_month_day ymd{std::chrono::year(number(0, 4)),
                                          std::chrono::month(static_cast<unsigned>(number(5, 2))),
                                          std::chrono::day(static_cast<unsigned>(number(8, 2)))};
    if (!ymd.ok()) return std::nullopt;
    return std::chrono::sys_days(ymd);
}

std::string DateOf(std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd(day);
    char text[16];
    // The zero padding keeps the ten-character form that IsDate accepts and makes text order equal
    // date order.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

}  // namespace

std::uint32_t DailyBoard::Seed(std::string_view date) {
    // FNV-1a over the date, then mixed so that days one apart land far apart.
    std::uint32_t h = 2166136261u;
    for (char c : date) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return h;
}

std::string DailyBoard::Today() {
    return DateOf(std::chrono::floor<std::chrono::days>(engine::WallClock::Now()));
}

bool DailyBoard::IsDate(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

std::vector<std::string> DailyBoard::DaysUpTo(std::string_view day, int count) {
    std::vector<std::string> days;
    const auto last = DayOf(day);
    if (!last) return days;
    // Counting down puts the oldest day first: "2024-03-01" with a count of 3 gives 2024-02-28,
    // 2024-02-29, 2024-03-01. A count of zero or less gives an empty list.
    for (int i = count - 1; i >= 0; --i)
        days.push_back(DateOf(*last - std::chrono::days(i)));
    return days;
}

std::optional<int> DailyBoard::Best(std::string_view day) {
    Load();
    auto it = m_days.find(day);
    if (it == m_days.end()) return std::nullopt;
    return it->second;
}

void DailyBoard::Offer(std::string_view day, int score) {
    Load();
    // Parse applies the same two rules, so whatever is stored here survives being written and read
    // back.
    if (!DayOf(day) || score < 0) return;
    auto it = m_days.find(day);
    if (it != m_days.end() && it->second >= score) return;
    m_days[std::string(day)] = score;
    // The map is already updated, so Best reports the new score even when nothing is written.
    if (m_blocked) return;
    engine::FileError error;
    if (!engine::WriteFileAtomically(FilePath(), Format(m_days), &error))
        engine::Log::Error("DailyBoard: cannot save the daily scores: " + error.reason);
}

std::string DailyBoard::Format(const std::map<std::string, int, std::less<>>& days) {
    nlohmann::ordered_json out;
    out["days"] = nlohmann::ordered_json::object();
    // The map runs from the oldest date, so skipping from the front drops the oldest: 63 days skip
    // 3. Comparing before subtracting keeps the unsigned difference from wrapping.
    std::size_t skip = days.size() > kDaysKept ? days.size() - kDaysKept : 0;
    for (const auto& [day, best] : days) {
        if (skip > 0) {
            --skip;
            continue;
        }
        out["days"][day] = best;
    }
    return out.dump(1) + "\n";
}

std::optional<std::map<std::string, int, std::less<>>> DailyBoard::Parse(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is_object()
    // rejects.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    auto days = json.find("days");
    if (days == json.end() || !days->is_object()) return std::nullopt;
    std::map<std::string, int, std::less<>> out;
    for (const auto& [day, best] : days->items()) {
        // A bad entry is dropped alone; the other days are kept.
        if (!DayOf(day) || !best.is_number_integer()) continue;
        const auto value = best.get<long long>();
        // The range is checked before the cast to int.
        if (value < 0 || value > 2147483647ll) continue;
        out[day] = static_cast<int>(value);
    }
    return out;
}

void DailyBoard::Load() {
    if (m_loaded) return;
    // Set before reading, so a failed load is not repeated.
    m_loaded = true;
    engine::ClearStaleTemporaries(FilePath());
    const engine::FileRead read = engine::ReadFile(FilePath(), kMaxFileBytes);
    // Without a file m_blocked stays false, and the first accepted score creates it.
    if (read.status == engine::FileRead::Status::Missing) return;
    if (read.status == engine::FileRead::Status::Ok) {
        if (auto days = Parse(read.text)) {
            m_days = std::move(*days);
            return;
        }
    }
    // Never written over: it may hold days the player wants back.
    m_blocked = true;
    engine::Log::Error(
        "DailyBoard: the daily scores cannot be read; this game does not save "
        "over them: " +
        FilePath().string());
}

}  // namespace game
