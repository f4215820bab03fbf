// The test control: reports made on the library thread, as the real services would make them.
#include <cstring>

#include "AdsState.h"
#include "Crash.h"
#include "GamesState.h"
#include "Runtime.h"
#include "StringMaps.h"
#include "vexo/vexo_test.h"

using vexo_impl::Ads;
using vexo_impl::GameEvent;
using vexo_impl::Games;
using vexo_impl::Guarded;
using vexo_impl::Runtime;
using vexo_impl::Str;

extern "C" {

// The flush comes first so that reports already posted run against the old state; cleared the
// other way round, a late one would put its result into the state just reset.
VEXO_API void vexo_test_reset(void) {
    Guarded("vexo_test_reset", [] {
        Runtime::Get().Flush();
        Ads().Reset();
        Games().Reset();
        vexo_impl::ForgetCrashSession();
        vexo_impl::Journal::Clear();
        // Both switches go back to the value Runtime declares for them, so a test that turned one
        // off does not change the next test.
        Runtime::Get().automaticAnswers.store(true);
        Runtime::Get().quitEnabled.store(true);
    });
}

// The report functions below only post work, so a test calls this before it looks at what a report
// changed.
VEXO_API void vexo_test_flush(void) {
    Guarded("vexo_test_flush", [] { Runtime::Get().Flush(); });
}

VEXO_API void vexo_test_setJournal(int32_t on) {
    vexo_impl::Journal::SetEnabled(on != 0);
}

// Returns the length of the journal without the NUL, whether or not it fitted. With size 64 the
// room is 63: a text of 63 bytes is copied, ended at index 63 and taken out of the journal, while
// one of 64 leaves buffer and journal as they were and returns 64, so the caller can come back
// with at least 65.
VEXO_API int32_t vexo_test_takeJournal(char* buffer, int32_t size) {
    return Guarded("vexo_test_takeJournal", 0, [&] {
        const std::size_t room = buffer && size > 0 ? static_cast<std::size_t>(size) - 1 : 0;
        const std::string text = vexo_impl::Journal::TakeIfFits(room);
        if (text.size() <= room) {
            std::memcpy(buffer, text.data(), text.size());
            buffer[text.size()] = '\0';
        }
        return static_cast<int32_t>(text.size());
    });
}

VEXO_API int32_t vexo_test_liveMapCount(void) {
    return vexo_impl::LiveMapCount();
}

VEXO_API void vexo_test_setAutomaticAnswers(int32_t on) {
    Runtime::Get().automaticAnswers.store(on != 0);
}

VEXO_API void vexo_test_setQuitEnabled(int32_t on) {
    Runtime::Get().quitEnabled.store(on != 0);
}

// Takes effect at once on the calling thread, under the lock, so no flush is needed before the
// next question about this ad.
VEXO_API void vexo_test_setAdReady(const char* adPositionName, const char* type, int32_t ready) {
    Guarded("vexo_test_setAdReady", [&] {
        std::lock_guard lock(Ads().mutex);
        Ads().ready[vexo_impl::AdsState::ReadyKey(Str(adPositionName), type)] = ready != 0;
    });
}

// The four values are replaced together under the lock, so a reader that holds it cannot see a mix
// of old and new insets.
VEXO_API void vexo_test_setSafeInsets(float left, float top, float right, float bottom) {
    Guarded("vexo_test_setSafeInsets", [&] {
        std::lock_guard lock(Games().mutex);
        Games().insets = vexo_impl::Insets{left, top, right, bottom};
    });
}

// Key and result are captured by value, because the task runs on the library thread after this
// call may have returned.
VEXO_API void vexo_test_reportOpenAdResult(int32_t key, int32_t isSuccess) {
    Guarded("vexo_test_reportOpenAdResult",
            [&] { Runtime::Get().PostWork([=] { Ads().ReportResult(key, isSuccess); }); });
}

VEXO_API void vexo_test_reportAdClose(int32_t key, int32_t isReward) {
    Guarded("vexo_test_reportAdClose",
            [&] { Runtime::Get().PostWork([=] { Ads().ReportClose(key, isReward); }); });
}

// The name must match exactly, letter case included. An absent name becomes an empty string,
// matches nothing and is reported as unknown.
VEXO_API void vexo_test_raiseEvent(const char* event) {
    Guarded("vexo_test_raiseEvent", [&] {
        static const struct {
            const char* name;
            GameEvent event;
        } kEvents[] = {{"splashScreenFinish", GameEvent::SplashScreenFinish},
                       {"becameForeground", GameEvent::BecameForeground},
                       {"becameBackground", GameEvent::BecameBackground},
                       {"awaken", GameEvent::Awaken},
                       {"pauseMusic", GameEvent::PauseMusic},
                       {"resumeMusic", GameEvent::ResumeMusic}};
        for (const auto& e : kEvents) {
            if (Str(event) == e.name) {
                // Only the enum value travels to the library thread; the caller's string need not
                // outlive this call.
                const GameEvent which = e.event;
                Runtime::Get().PostWork([which] { Games().Raise(which); });
                return;
            }
        }
        // Reached only when no name matched, since a match returns from the loop.
        vexo_impl::ReportInternalError("vexo_test_raiseEvent", "unknown event");
    });
}

VEXO_API void vexo_test_answerExitGame(int32_t isConfirmExit) {
    Guarded("vexo_test_answerExitGame",
            [&] { Runtime::Get().PostWork([=] { Games().AnswerExitGame(isConfirmExit); }); });
}

VEXO_API void vexo_test_addNativeAd(const char* adPositionName, const char* title, const char* desc,
                                    const char* iconUrl, const char* imgUrl, const char* logoUrl) {
    Guarded("vexo_test_addNativeAd", [&] {
        vexo_impl::NativeAd ad;
        const std::pair<const char*, const char*> values[] = {{"title", title},
                                                              {"desc", desc},
                                                              {"iconUrl", iconUrl},
                                                              {"imgUrl", imgUrl},
                                                              {"logoUrl", logoUrl}};
        // An absent argument leaves its key out altogether, which differs from a key set to an
        // empty string.
        for (const auto& [key, value] : values)
            if (value) ad.values[key] = value;
        std::string placement = Str(adPositionName);
        // Loaded on the library thread, as a download would finish.
        Runtime::Get().PostWork([placement = std::move(placement), ad = std::move(ad)]() mutable {
            // The id is drawn here, under the lock, so ids follow the order in which the posted
            // ads are loaded. The ad can be found only after this task has run, hence a flush
            // before asking for it.
            std::lock_guard lock(Ads().mutex);
            ad.id = Ads().nextNativeId++;
            Ads().loaded[placement].push_back(std::move(ad));
        });
    });
}

VEXO_API void vexo_test_addPromoteApp(int32_t id, const char* position, const char* title,
                                      const char* desc, const char* iconUrl) {
    // Added directly under the lock, not posted; the same id given twice makes two entries.
    Guarded("vexo_test_addPromoteApp", [&] {
        std::lock_guard lock(Games().mutex);
        Games().promoteApps.push_back({id, Str(position), Str(title), Str(desc), Str(iconUrl)});
    });
}

}  // extern "C"
