// Platform services on the desktop: no safe-area insets, no vibrator, no channel exit dialog, no
// promoted apps; toasts go to stderr and the local log; the user id is made once and kept.
#include <array>
#include <cctype>
#include <cstdio>
#include <random>
#include <string_view>

#include "GamesState.h"
#include "LocalFiles.h"
#include "Runtime.h"

using vexo_impl::GameEvent;
using vexo_impl::Games;
using vexo_impl::Guarded;
using vexo_impl::Record;
using vexo_impl::Runtime;
using vexo_impl::Str;

namespace vexo_impl {

// Holds the one shared state behind the desktop's platform-service entry points, built on first
// use and guarded by its mutex. An entry point journals its call, then works on that state under
// the lock or answers with a constant. Callbacks are stored first and delivered later: work queued
// with PostWork reaches Raise or AnswerExitGame, which queue the actual call with PostApp. The
// user id comes from memory, else from its file, else from a new random UUID. The mutex is not
// recursive, so code holding it must not call UserId, SetListener or Reset.
GamesState& Games() {
    static GamesState state;
    return state;
}

// Deliveries already queued are not withdrawn, but they look their callback up when they run, so
// after a reset they find null and do nothing.
void GamesState::Reset() {
    std::lock_guard lock(mutex);
    for (auto& l : listeners)
        l = nullptr;
    exitGame = nullptr;
    insets.reset();
    promoteApps.clear();
    // Clears the copy in memory only; the file stays, so the next UserId call reads the same id
    // back if the file holds a valid one.
    userId.clear();
}

// The listener is looked up when the queued call runs, not here, so one registered or replaced in
// between is the one that gets the event.
void GamesState::Raise(GameEvent event) {
    const auto index = static_cast<std::size_t>(event);
    Runtime::Get().PostApp([this, index] {
        Vexo_Listener listener = nullptr;
        {
            // The lock ends before the listener runs: a listener that registers another one, or
            // asks for the user id, would otherwise deadlock on this mutex.
            std::lock_guard lock(mutex);
            listener = listeners[index];
        }
        if (listener) listener();
    });
}

// Works as Raise does: the callback is read at delivery and called outside the lock. It stays
// stored afterwards, so a later answer goes to it too.
void GamesState::AnswerExitGame(int32_t isConfirmExit) {
    Runtime::Get().PostApp([this, isConfirmExit] {
        Vexo_ExitGameCallback callback = nullptr;
        {
            std::lock_guard lock(mutex);
            callback = exitGame;
        }
        if (callback) callback(isConfirmExit);
    });
}

// The result points into the vector, so it holds only while the mutex is held and the entries are
// unchanged. With duplicate ids the first entry wins; null means there is none.
const PromoteApp* GamesState::FindPromoteApp(int32_t id) const {
    for (const PromoteApp& p : promoteApps)
        if (p.id == id) return &p;
    return nullptr;
}

namespace {

// Checks the shape only: 32 hex digits of either case and 4 dashes make the 36 characters. The
// version and variant digits are not checked.
bool ValidUserId(std::string_view id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters: isxdigit is undefined for negative values, which a plain char above
        // 0x7F can have.
        if (dash ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
}

// A random (version 4) UUID.
std::string MakeUserId() {
    std::random_device device;
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        // Each draw fills four bytes, lowest first, so four draws make the 16 bytes.
        const unsigned int r = device();
        for (std::size_t j = 0; j < 4; ++j)
            bytes[i + j] = static_cast<unsigned char>(r >> (8 * j));
    }
    // The high half of byte 6 becomes the version digit: 0xAB turns into 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // The top two bits of byte 8 become the variant, binary 10: 0xFF turns into 0xBF, so this
    // digit is 8, 9, a or b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string id;
    char hex[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Two digits a byte put these dashes at positions 8, 13, 18 and 23, where ValidUserId
        // expects them; change both together.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        id += hex;
    }
    return id;
}

}  // namespace

std::string UserId() {
    GamesState& g = Games();
    // Held through the file work as well, so two threads asking first cannot make two different
    // ids.
    std::lock_guard lock(g.mutex);
    if (!g.userId.empty()) return g.userId;
    const auto data = Runtime::DataDir();
    std::string error;
    const auto folder = data ? LibraryFolder::Open(*data, "vexo", &error) : std::nullopt;
    if (folder) {
        if (auto text = folder->ReadSmall("user-id", 4096)) {
            // Only the first line counts, which drops the newline written below; with no line
            // break, the whole text is taken.
            std::string id = text->substr(0, text->find_first_of("\r\n"));
            if (ValidUserId(id)) return g.userId = id;
        }
        // Reached when the file cannot be read, is over 4096 bytes or holds no valid id. The new
        // id is set before the write, so it serves this run even if the write fails.
        g.userId = MakeUserId();
        if (!folder->WriteWhole("user-id", g.userId + "\n", &error))
            std::fprintf(stderr, "vexo: the user id is not kept: %s\n", error.c_str());
        return g.userId;
    }
    if (data) std::fprintf(stderr, "vexo: the user id is not kept: %s\n", error.c_str());
    // Without a data folder the id holds for this run only.
    return g.userId = MakeUserId();
}

}  // namespace vexo_impl

namespace {

// A new listener replaces the earlier one for the same event, and null removes it. The event's
// enum value is the slot, so GameEvent and the size of the listeners array must change together.
void SetListener(const char* name, GameEvent event, Vexo_Listener listener) {
    Guarded(name, [&] {
        Record(name, listener ? "listener" : nullptr);
        std::lock_guard lock(Games().mutex);
        Games().listeners[static_cast<std::size_t>(event)] = listener;
    });
}

// A short list of words no player name or chat line should carry; a word matches whole (case
// does not matter) or with a plural ending.
constexpr std::array<std::string_view, 14> kBadWords = {
    "fuck",  "fucker", "fucking", "shit", "bitch",  "cunt",   "asshole",
    "whore", "slut",   "bastard", "dick", "nigger", "faggot", "retard"};

bool IsBadToken(std::string_view token) {
    for (std::string_view w : kBadWords) {
        // A token shorter than the word gives a shorter piece here and so never matches.
        if (token.substr(0, w.size()) != w) continue;
        const std::string_view ending = token.substr(w.size());
        // "bastards" leaves "s" and matches; "dickens" leaves "ens" and does not. A wrong ending
        // moves on to the next word, since one entry can be the start of another.
        if (ending.empty() || ending == "s" || ending == "es") return true;
    }
    return false;
}

bool ContainsBadWord(std::string_view text) {
    std::string token;
    // Runs one step past the end, where a made-up space closes the last token; without it a word
    // ending the text would go unchecked.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        // Only ASCII letters build a token, in lower case; digits, punctuation and the bytes of
        // multi-byte characters end it.
        if (std::isalpha(c) && c < 0x80) {
            token += static_cast<char>(std::tolower(c));
            continue;
        }
        if (!token.empty() && IsBadToken(token)) return true;
        token.clear();
    }
    return false;
}

// The four getters share this and differ only in the member pointer that picks the field. An
// unknown id hands an empty string to CopyOut.
void CopyPromoteValue(const char* name, int32_t id, char* buffer, int32_t size,
                      std::string vexo_impl::PromoteApp::*field) {
    Guarded(name, [&] {
        Record(name, id, size);
        std::string value;
        {
            std::lock_guard lock(Games().mutex);
            // Copied while the lock is held, because the entry may be gone once it is released.
            if (const auto* p = Games().FindPromoteApp(id)) value = p->*field;
        }
        vexo_impl::CopyOut(value, buffer, size);
    });
}

}  // namespace

extern "C" {

VEXO_API void Vexo_Games_getSafeInsets(float* left, float* top, float* right, float* bottom) {
    Guarded("Vexo_Games_getSafeInsets", [&] {
        Record("Vexo_Games_getSafeInsets");
        std::lock_guard lock(Games().mutex);
        // A desktop window has no notch or rounded corners: nothing is written.
        if (!Games().insets) return;
        const vexo_impl::Insets& in = *Games().insets;
        // Each pointer may be null when the caller does not want that side.
        if (left) *left = in.left;
        if (top) *top = in.top;
        if (right) *right = in.right;
        if (bottom) *bottom = in.bottom;
    });
}

VEXO_API void Vexo_Games_onSplashScreenFinish(Vexo_Listener onRemoveSplashScreenFinishListener) {
    SetListener("Vexo_Games_onSplashScreenFinish", GameEvent::SplashScreenFinish,
                onRemoveSplashScreenFinishListener);
    // The desktop shows no splash of its own: it is over as soon as anyone asks.
    Guarded("Vexo_Games_onSplashScreenFinish", [] {
        // The listener is already stored by now, so the event cannot overtake it. With automatic
        // answers off, registering raises nothing.
        if (Runtime::Get().automaticAnswers.load())
            Runtime::Get().PostWork([] { Games().Raise(GameEvent::SplashScreenFinish); });
    });
}

VEXO_API void Vexo_Games_setOnBecameForegroundListener(Vexo_Listener onBecameForegroundListener) {
    SetListener("Vexo_Games_setOnBecameForegroundListener", GameEvent::BecameForeground,
                onBecameForegroundListener);
}

VEXO_API void Vexo_Games_setOnBecameBackgroundListener(Vexo_Listener onBecameBackgroundListener) {
    SetListener("Vexo_Games_setOnBecameBackgroundListener", GameEvent::BecameBackground,
                onBecameBackgroundListener);
}

VEXO_API void Vexo_Games_setOnAwakenListener(Vexo_Listener onAwakenListener) {
    SetListener("Vexo_Games_setOnAwakenListener", GameEvent::Awaken, onAwakenListener);
}

VEXO_API void Vexo_Games_showToast(const char* text) {
    Guarded("Vexo_Games_showToast", [&] {
        Record("Vexo_Games_showToast", text);
        std::fprintf(stderr, "vexo: toast: %s\n", Str(text).c_str());
        // The time is taken here, not in the queued work, so the log shows when the toast was
        // asked for.
        std::string line = vexo_impl::UtcTimestamp() + "\ttoast\t" + vexo_impl::Arg(text);
        Runtime::Get().PostWork(
            [line = std::move(line)] { vexo_impl::AppendLocalLog("log.txt", line); });
    });
}

VEXO_API int32_t Vexo_Games_isExitGame(void) {
    return Guarded("Vexo_Games_isExitGame", 0, [] {
        Record("Vexo_Games_isExitGame");
        return 0;  // no channel exit dialog here: the game uses its own
    });
}

VEXO_API void Vexo_Games_openExitGame(Vexo_ExitGameCallback isConfirmExit) {
    Guarded("Vexo_Games_openExitGame", [&] {
        Record("Vexo_Games_openExitGame", isConfirmExit ? "callback" : nullptr);
        {
            std::lock_guard lock(Games().mutex);
            // Stored before the answer is queued, or the answer could find the previous callback
            // or none.
            Games().exitGame = isConfirmExit;
        }
        // There is no dialog to show, so the player has not confirmed anything.
        if (Runtime::Get().automaticAnswers.load())
            Runtime::Get().PostWork([] { Games().AnswerExitGame(0); });
    });
}

VEXO_API int32_t Vexo_Games_isBadWord(const char* text) {
    return Guarded("Vexo_Games_isBadWord", 0, [&] {
        Record("Vexo_Games_isBadWord", text);
        return ContainsBadWord(Str(text)) ? 1 : 0;
    });
}

VEXO_API void Vexo_Games_onPauseMusic(Vexo_Listener onPauseMusicFunc) {
    SetListener("Vexo_Games_onPauseMusic", GameEvent::PauseMusic, onPauseMusicFunc);
}

VEXO_API void Vexo_Games_onResumeMusic(Vexo_Listener onResumeMusicFunc) {
    SetListener("Vexo_Games_onResumeMusic", GameEvent::ResumeMusic, onResumeMusicFunc);
}

VEXO_API int32_t Vexo_Games_hasVibrator(void) {
    return Guarded("Vexo_Games_hasVibrator", 0, [] {
        Record("Vexo_Games_hasVibrator");
        return 0;
    });
}

VEXO_API void Vexo_Games_vibrate(int32_t milliseconds, int32_t amplitude) {
    Guarded("Vexo_Games_vibrate", [&] { Record("Vexo_Games_vibrate", milliseconds, amplitude); });
}

VEXO_API void Vexo_Games_cancelVibrate(void) {
    Guarded("Vexo_Games_cancelVibrate", [] { Record("Vexo_Games_cancelVibrate"); });
}

VEXO_API void Vexo_Games_getUserId(char* userId, int32_t size) {
    Guarded("Vexo_Games_getUserId", [&] {
        Record("Vexo_Games_getUserId", size);
        // UserId takes the mutex itself, so it must not be held here.
        vexo_impl::CopyOut(vexo_impl::UserId(), userId, size);
    });
}

// Gives the id of the first entry at the position, or 0 for none, so an entry whose id is 0 would
// look like no entry.
VEXO_API int32_t Vexo_Games_fetchPromoteAppData(const char* position) {
    return Guarded("Vexo_Games_fetchPromoteAppData", 0, [&] {
        Record("Vexo_Games_fetchPromoteAppData", position);
        std::lock_guard lock(Games().mutex);
        for (const auto& p : Games().promoteApps)
            if (p.position == Str(position)) return p.id;
        return 0;
    });
}

VEXO_API void Vexo_Games_getPromoteAppPosition(int32_t id, char* url, int32_t size) {
    CopyPromoteValue("Vexo_Games_getPromoteAppPosition", id, url, size,
                     &vexo_impl::PromoteApp::position);
}

VEXO_API void Vexo_Games_getPromoteAppTitle(int32_t id, char* title, int32_t size) {
    CopyPromoteValue("Vexo_Games_getPromoteAppTitle", id, title, size,
                     &vexo_impl::PromoteApp::title);
}

VEXO_API void Vexo_Games_getPromoteAppDesc(int32_t id, char* desc, int32_t size) {
    CopyPromoteValue("Vexo_Games_getPromoteAppDesc", id, desc, size, &vexo_impl::PromoteApp::desc);
}

VEXO_API void Vexo_Games_getPromoteAppIconUrl(int32_t id, char* url, int32_t size) {
    CopyPromoteValue("Vexo_Games_getPromoteAppIconUrl", id, url, size,
                     &vexo_impl::PromoteApp::iconUrl);
}

VEXO_API int32_t Vexo_Games_openPromoteApp(int32_t id) {
    return Guarded("Vexo_Games_openPromoteApp", 0, [&] {
        Record("Vexo_Games_openPromoteApp", id);
        std::lock_guard lock(Games().mutex);
        // Opening is recorded in the journal; a desktop has no store page to show.
        return Games().FindPromoteApp(id) ? 1 : 0;
    });
}

}  // extern "C"
