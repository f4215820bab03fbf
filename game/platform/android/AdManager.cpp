/*
 * Asks each network manager for its instance; neither initAdm nor initFb is called.
 */
#include "game/platform/android/AdManager.h"

#include "game/platform/android/AdmManager.h"
#include "game/platform/android/FbManager.h"

namespace game {

void AdManager::initSdk() {
    AdmManager::Instance();
    FbManager::Instance();
}

}  // namespace game
