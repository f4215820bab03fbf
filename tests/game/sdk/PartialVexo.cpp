// A build of the library that lacks most entry points: the game must name the missing one.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) int32_t Vexo_Ads_isAdReady(const char*) {
    return 1;
}
