/* vexo: the publisher's SDK library, desktop edition.
 *
 * Plain C entry points, bound at run time by name. Strings are NUL-terminated UTF-8 that the
 * caller owns for the duration of the call (the library copies what it keeps); text comes back
 * through a caller's buffer of the given size, always NUL-terminated; booleans are 32-bit ints,
 * nonzero meaning true. Every entry point may be called from any thread.
 *
 * Callbacks are plain function pointers the library keeps for the life of the process. It calls
 * them only from inside Vexo_SdkLoader_dispatchAppThread: whenever it has work for the
 * application thread it calls the registered request function (from whatever thread it is on),
 * and the application answers by calling Vexo_SdkLoader_dispatchAppThread on its own thread.
 *
 * Files (crash reports, the user id, the local logs) go under the folder named by the
 * environment variable VEXO_DATA_DIR, which the application sets before it loads the library.
 * Without it nothing is written to disk.
 */
#ifndef VEXO_VEXO_H
#define VEXO_VEXO_H

#include <stdint.h>

#if defined(VEXO_BUILDING_LIBRARY)
#define VEXO_API __attribute__((visibility("default")))
#else
#define VEXO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*Vexo_RequestAppThreadFunc)(void);
typedef void (*Vexo_OpenAdResultCallback)(int32_t isSuccess, int32_t key);
typedef void (*Vexo_OnAdCloseCallback)(int32_t isReward, int32_t key);
typedef void (*Vexo_Listener)(void);
typedef void (*Vexo_ExitGameCallback)(int32_t isConfirmExit);

/* Loader and string maps. */
VEXO_API void Vexo_SdkLoader_init(void);
VEXO_API void Vexo_SdkLoader_setRequestAppThreadFunc(
    Vexo_RequestAppThreadFunc requestAppThreadFunc);
VEXO_API void Vexo_SdkLoader_dispatchAppThread(void);
VEXO_API void* vexo_cmap_init_str_str(void);
VEXO_API void vexo_cmap_setValue_str_str(void* cmap, const char* key, const char* value);
VEXO_API void vexo_cmap_cleanup(void* cmap);

/* Adverts. The desktop has none: no placement is ever ready and a keyed open answers "not
 * successful". */
VEXO_API int32_t Vexo_Ads_isAdReady(const char* adPositionName);
VEXO_API int32_t Vexo_Ads_isAdReady2(const char* adPositionName, const char* type);
VEXO_API void Vexo_Ads_openAd(const char* adPositionName);
VEXO_API void Vexo_Ads_openAd_with_key(const char* adPositionName,
                                       Vexo_OpenAdResultCallback openResultCallback,
                                       Vexo_OnAdCloseCallback onAdCloseCallback, int32_t key);
VEXO_API void Vexo_Ads_closeAd(const char* adPositionName);
VEXO_API void Vexo_Ads_closeAllBannerAd(void);
VEXO_API void Vexo_Ads_loadNativeAdData(const char* adPositionName, int32_t count);
VEXO_API int32_t Vexo_Ads_getLoadedNativeAdDataCount(const char* adPositionName);
VEXO_API int32_t Vexo_Ads_fetchNativeAdData(const char* adPositionName);
VEXO_API void Vexo_Ads_getNativeAdDataValue(int32_t nativeAdDataId, const char* key,
                                            char* paramBuffer, int32_t paramBufferSize);
VEXO_API void Vexo_Ads_nativeAdDataOnExposured(int32_t nativeAdDataId, const char* from);
VEXO_API void Vexo_Ads_nativeAdDataOnClicked(int32_t nativeAdDataId, const char* from);
VEXO_API void Vexo_Ads_destroyNativeAdData(int32_t nativeAdDataId);

/* Analytics, kept in a local log; nothing is sent anywhere. */
VEXO_API void Vexo_Analytics_profileSignIn(const char* uid);
VEXO_API void Vexo_Analytics_profileSignIn2(const char* provider, const char* uid);
VEXO_API void Vexo_Analytics_profileSignOff(void);
VEXO_API void Vexo_Analytics_setPlayerLevel(int32_t level);
VEXO_API void Vexo_Analytics_pay(int32_t money, double coin, const char* payType);
VEXO_API void Vexo_Analytics_pay2(int32_t money, const char* item, int32_t number, double price,
                                  const char* payType);
VEXO_API void Vexo_Analytics_buy(const char* item, int32_t number, double price);
VEXO_API void Vexo_Analytics_use(const char* item, int32_t number, double price);
VEXO_API void Vexo_Analytics_bonus(double coin, int32_t trigger);
VEXO_API void Vexo_Analytics_bonus2(const char* item, int32_t number, double price,
                                    int32_t trigger);
VEXO_API void Vexo_Analytics_startLevel(const char* level);
VEXO_API void Vexo_Analytics_finishLevel(const char* level, const char* score);
VEXO_API void Vexo_Analytics_failLevel(const char* level, const char* score);
VEXO_API void Vexo_Analytics_event(const char* eventId);
VEXO_API void Vexo_Analytics_event2(const char* eventId, const char* label);
VEXO_API void Vexo_Analytics_event3(const char* eventId, void* cmap);
VEXO_API void Vexo_Analytics_event4(const char* eventId, void* cmap, int32_t duration);

/* Platform services. */
VEXO_API void Vexo_Games_getSafeInsets(float* left, float* top, float* right, float* bottom);
VEXO_API void Vexo_Games_onSplashScreenFinish(Vexo_Listener onRemoveSplashScreenFinishListener);
VEXO_API void Vexo_Games_setOnBecameForegroundListener(Vexo_Listener onBecameForegroundListener);
VEXO_API void Vexo_Games_setOnBecameBackgroundListener(Vexo_Listener onBecameBackgroundListener);
VEXO_API void Vexo_Games_setOnAwakenListener(Vexo_Listener onAwakenListener);
VEXO_API void Vexo_Games_showToast(const char* text);
VEXO_API int32_t Vexo_Games_isExitGame(void);
VEXO_API void Vexo_Games_openExitGame(Vexo_ExitGameCallback isConfirmExit);
VEXO_API int32_t Vexo_Games_isBadWord(const char* text);
VEXO_API void Vexo_Games_onPauseMusic(Vexo_Listener onPauseMusicFunc);
VEXO_API void Vexo_Games_onResumeMusic(Vexo_Listener onResumeMusicFunc);
VEXO_API int32_t Vexo_Games_hasVibrator(void);
VEXO_API void Vexo_Games_vibrate(int32_t milliseconds, int32_t amplitude);
VEXO_API void Vexo_Games_cancelVibrate(void);
VEXO_API void Vexo_Games_getUserId(char* userId, int32_t size);
VEXO_API int32_t Vexo_Games_fetchPromoteAppData(const char* position);
VEXO_API void Vexo_Games_getPromoteAppPosition(int32_t id, char* url, int32_t size);
VEXO_API void Vexo_Games_getPromoteAppTitle(int32_t id, char* title, int32_t size);
VEXO_API void Vexo_Games_getPromoteAppDesc(int32_t id, char* desc, int32_t size);
VEXO_API void Vexo_Games_getPromoteAppIconUrl(int32_t id, char* url, int32_t size);
VEXO_API int32_t Vexo_Games_openPromoteApp(int32_t id);

/* Crash reports: one readable file a report in <VEXO_DATA_DIR>/crash-reports. */
VEXO_API void Vexo_QoCrash_printLog(int32_t priority, const char* text);
VEXO_API void Vexo_QoCrash_setUserSceneTag(const char* userSceneTag);
VEXO_API void Vexo_QoCrash_reportException(int32_t category, const char* type, const char* msg,
                                           const char* traceback);
VEXO_API void Vexo_QoCrash_reportException2(int32_t category, const char* type, const char* msg,
                                            const char* traceback, int32_t quitProgram);

#ifdef __cplusplus
}
#endif

#endif /* VEXO_VEXO_H */
