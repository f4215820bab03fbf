/* vexo test control: a narrow interface for the application's tests, never for a game.
 *
 * It makes the library do, from its own thread, what the real services would do on a device
 * (an advert answer, a life-cycle event, a loaded native advert), so that a test sees the whole
 * road from a library thread to a game callback. It also records the calls the library receives
 * (the journal) so that a test can check the arguments that crossed the boundary.
 */
#ifndef VEXO_VEXO_TEST_H
#define VEXO_VEXO_TEST_H

#include <stdint.h>

#include "vexo/vexo.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Forgets every advert, promotion entry, listener, readiness answer, inset, journal line and the
 * errors reported so far (a repeat of one is a new report again), and turns the automatic answers
 * and the quit back on; waits for the library thread first. */
VEXO_API void vexo_test_reset(void);
/* Returns once the library thread has done everything queued before this call. */
VEXO_API void vexo_test_flush(void);

/* The journal: one line a call received, "Name\targ\targ...". Off until switched on. */
VEXO_API void vexo_test_setJournal(int32_t on);
/* Copies the journal into the buffer and empties it. Returns the journal's length in bytes; when
 * that does not fit (with its NUL), nothing is copied or emptied. */
VEXO_API int32_t vexo_test_takeJournal(char* buffer, int32_t size);
/* String maps created and not yet cleaned up. */
VEXO_API int32_t vexo_test_liveMapCount(void);

/* Automatic answers (on by default): a keyed open answers "not successful", a splash-finish
 * listener hears the end at once, the exit dialog answers "not confirmed". */
VEXO_API void vexo_test_setAutomaticAnswers(int32_t on);
/* Whether reportException2 with quitProgram ends the process (on by default); when off the
 * request is only written to the journal. */
VEXO_API void vexo_test_setQuitEnabled(int32_t on);

/* Readiness answers: type NULL sets the answer of Vexo_Ads_isAdReady. */
VEXO_API void vexo_test_setAdReady(const char* adPositionName, const char* type, int32_t ready);
VEXO_API void vexo_test_setSafeInsets(float left, float top, float right, float bottom);

/* Reports from the library thread, through the request function and the app-thread dispatch. */
VEXO_API void vexo_test_reportOpenAdResult(int32_t key, int32_t isSuccess);
VEXO_API void vexo_test_reportAdClose(int32_t key, int32_t isReward);
/* event: "splashScreenFinish", "becameForeground", "becameBackground", "awaken", "pauseMusic"
 * or "resumeMusic". */
VEXO_API void vexo_test_raiseEvent(const char* event);
VEXO_API void vexo_test_answerExitGame(int32_t isConfirmExit);

/* Loads a native advert for the placement on the library thread; a NULL value leaves that key
 * without a value. */
VEXO_API void vexo_test_addNativeAd(const char* adPositionName, const char* title, const char* desc,
                                    const char* iconUrl, const char* imgUrl, const char* logoUrl);
/* Adds a promotion entry with this id for the position. */
VEXO_API void vexo_test_addPromoteApp(int32_t id, const char* position, const char* title,
                                      const char* desc, const char* iconUrl);

#ifdef __cplusplus
}
#endif

#endif /* VEXO_VEXO_TEST_H */
