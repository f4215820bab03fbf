// The native library's crash-report entry points.
#pragma once

#include <cstdint>

#include "game/sdk/EntryPoint.h"

namespace vexo {

// Binds the crash-report functions of the native library by name, each with the C signature it is
// called through. The lookup at run time yields an untyped address, so the compiler cannot check a
// signature against the library. Constant initialization makes the bindings usable during static
// start-up.
class QoCrash_c {
public:
    static inline constinit EntryPoint<void(int32_t priority, const char* text)>
        Vexo_QoCrash_printLog{"Vexo_QoCrash_printLog"};
    static inline constinit EntryPoint<void(const char* userSceneTag)> Vexo_QoCrash_setUserSceneTag{
        "Vexo_QoCrash_setUserSceneTag"};
    static inline constinit EntryPoint<void(int32_t category, const char* type, const char* msg,
                                            const char* traceback)>
        Vexo_QoCrash_reportException{"Vexo_QoCrash_reportException"};
    static inline constinit EntryPoint<void(int32_t category, const char* type, const char* msg,
                                            const char* traceback, int32_t quitProgram)>
        Vexo_QoCrash_reportException2{"Vexo_QoCrash_reportException2"};
};

}  // namespace vexo
