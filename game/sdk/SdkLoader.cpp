#include "game/sdk/SdkLoader.h"

#include "game/sdk/QoCrash.h"
#include "game/sdk/QoThread.h"

namespace vexo {

bool SdkLoader::init() {
    QoThread::init();
    if (!Vexo_SdkLoader_setRequestAppThreadFunc(&SdkLoader::CRequestAppThreadFunc)) return false;
    if (!Vexo_SdkLoader_init()) return false;
    QoCrash::init();
    return true;
}

void SdkLoader::CRequestAppThreadFunc() {
    // Called by the library, possibly mid-way through its own work: nothing may escape.
    try {
        QoThread::post([] { Vexo_SdkLoader_dispatchAppThread(); });
    } catch (...) {
        // Out of memory while queueing; the library asks again with its next piece of work.
    }
}

}  // namespace vexo
