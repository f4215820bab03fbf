// A small program that starts the SDK layer as the game does and then dies in the way its first
// argument names, for the crash tests (which run it as a child process):
//   unhandled   an exception nothing catches, on the main thread
//   worker      the same on a thread of its own
//   autoquit    auto-quit on: an error is logged (the library ends the process), then an
//               exception nothing catches
//   silenced    the same, with the library's quit switched off by its test control, so that the
//               exception does happen and must not be reported
//   repeats     no death: a save that fails six times in a row logs the same error each time,
//               and the program ends as usual
// The second argument is the data folder.
#include <dlfcn.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/sdk/QoCrash.h"
#include "game/sdk/SdkLoader.h"
#include "vexo/vexo_test.h"

namespace crashchild {

[[gnu::noinline]] void ThrowFromDeepInside(const std::string& what) {
    throw std::runtime_error(what);
}

[[gnu::noinline]] void LoadTheBoard() {
    ThrowFromDeepInside("the board is gone");
    std::puts("unreachable");
}

[[gnu::noinline]] void FailToSave() {
    engine::Log::Error("cannot write the save: No space left on device");
}

void SwitchQuitOff() {
    void* library = ::dlopen(VEXO_TEST_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    auto* setQuit = library ? reinterpret_cast<decltype(&vexo_test_setQuitEnabled)>(
                                  ::dlsym(library, "vexo_test_setQuitEnabled"))
                            : nullptr;
    if (setQuit) setQuit(0);
}

}  // namespace crashchild

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string mode = argv[1];
    engine::EngineConfig config;
    config.dataPath = argv[2];
    engine::Engine engine(std::move(config));
    if (!vexo::SdkLoader::init()) return 3;

    if (mode == "repeats") {
        for (int save = 0; save < 6; ++save)
            crashchild::FailToSave();
        return 0;
    }
    if (mode == "autoquit" || mode == "silenced") {
        if (mode == "silenced") crashchild::SwitchQuitOff();
        vexo::QoCrash::setAutoQuitApplicationAfterReport(true);
        engine::Log::Error("first failure");
    }
    if (mode == "worker") {
        std::thread([] { crashchild::LoadTheBoard(); }).join();
    } else {
        crashchild::LoadTheBoard();
    }
    return 0;
}
