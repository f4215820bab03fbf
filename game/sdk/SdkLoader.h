// Starts the SDK layer: the main-thread dispatcher, the library's road to the main thread, the
// library itself and the crash reporter. Call once, on the main thread, once the engine can make
// scene objects and before the first SDK call whose answer comes by callback.
#pragma once

#include "game/sdk/EntryPoint.h"

namespace vexo {

class SdkLoader {
public:
    using RequestAppThreadFunc = void (*)();

    // False when a step failed (the library is absent or lacks an entry point); the steps before
    // it stay done.
    static bool init();

    // Handed to the library, which calls it from any of its threads when it has work for the
    // main thread: posts one action that lets the library run that work.
    static void CRequestAppThreadFunc();

private:
    static inline constinit EntryPoint<void()> Vexo_SdkLoader_init{"Vexo_SdkLoader_init"};
    static inline constinit EntryPoint<void(RequestAppThreadFunc requestAppThreadFunc)>
        Vexo_SdkLoader_setRequestAppThreadFunc{"Vexo_SdkLoader_setRequestAppThreadFunc"};
    static inline constinit EntryPoint<void()> Vexo_SdkLoader_dispatchAppThread{
        "Vexo_SdkLoader_dispatchAppThread"};
};

}  // namespace vexo
