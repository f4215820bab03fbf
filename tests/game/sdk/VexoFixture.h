// Fixture for the SDK layer against the real libvexo.so: a headless engine with a fresh data
// folder, the layer started as the game starts it, and the library's test control at hand to
// make it report from its own thread and to read the journal of the calls it received.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/sdk/QoAds.h"
#include "game/sdk/QoCrash.h"
#include "game/sdk/QoGames.h"
#include "game/sdk/QoThread.h"
#include "game/sdk/SdkLoader.h"
#include "game/sdk/VexoLibrary.h"
#include "tests/support/EngineTest.h"
#include "vexo/vexo_test.h"

namespace sdktest {

// Every facade and the loader as a fresh process has them.
inline void ResetSdkLayer() {
    vexo::QoAds::ResetForTests();
    vexo::QoGames::ResetForTests();
    vexo::QoCrash::ResetForTests();
    vexo::QoThread::MainThreadDispatcher::ResetForTests();
    vexo::VexoLibrary::Unload();
}

inline void UseBuiltLibrary() {
    ::setenv(vexo::VexoLibrary::kPathVariable, VEXO_TEST_LIBRARY, 1);
}

// The library's test control, bound to the copy the game loaded.
class TestControl {
public:
    TestControl() = default;
    ~TestControl() { Close(); }

    bool Open() {
        m_handle = ::dlopen(VEXO_TEST_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
        if (!m_handle) return false;
        reset = Bind<decltype(reset)>("vexo_test_reset");
        flush = Bind<decltype(flush)>("vexo_test_flush");
        setJournal = Bind<decltype(setJournal)>("vexo_test_setJournal");
        takeJournal = Bind<decltype(takeJournal)>("vexo_test_takeJournal");
        liveMapCount = Bind<decltype(liveMapCount)>("vexo_test_liveMapCount");
        setAutomaticAnswers = Bind<decltype(setAutomaticAnswers)>("vexo_test_setAutomaticAnswers");
        setQuitEnabled = Bind<decltype(setQuitEnabled)>("vexo_test_setQuitEnabled");
        setAdReady = Bind<decltype(setAdReady)>("vexo_test_setAdReady");
        setSafeInsets = Bind<decltype(setSafeInsets)>("vexo_test_setSafeInsets");
        reportOpenAdResult = Bind<decltype(reportOpenAdResult)>("vexo_test_reportOpenAdResult");
        reportAdClose = Bind<decltype(reportAdClose)>("vexo_test_reportAdClose");
        raiseEvent = Bind<decltype(raiseEvent)>("vexo_test_raiseEvent");
        answerExitGame = Bind<decltype(answerExitGame)>("vexo_test_answerExitGame");
        addNativeAd = Bind<decltype(addNativeAd)>("vexo_test_addNativeAd");
        addPromoteApp = Bind<decltype(addPromoteApp)>("vexo_test_addPromoteApp");
        return true;
    }
    void Close() {
        if (m_handle) ::dlclose(m_handle);
        m_handle = nullptr;
    }

    // The calls received since the last take, one "Name\targ…" line each.
    std::vector<std::string> Journal() {
        flush();
        std::string text(1 << 20, '\0');
        const int n = takeJournal(text.data(), static_cast<int32_t>(text.size()));
        text.resize(static_cast<std::size_t>(n));
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    decltype(&vexo_test_reset) reset = nullptr;
    decltype(&vexo_test_flush) flush = nullptr;
    decltype(&vexo_test_setJournal) setJournal = nullptr;
    decltype(&vexo_test_takeJournal) takeJournal = nullptr;
    decltype(&vexo_test_liveMapCount) liveMapCount = nullptr;
    decltype(&vexo_test_setAutomaticAnswers) setAutomaticAnswers = nullptr;
    decltype(&vexo_test_setQuitEnabled) setQuitEnabled = nullptr;
    decltype(&vexo_test_setAdReady) setAdReady = nullptr;
    decltype(&vexo_test_setSafeInsets) setSafeInsets = nullptr;
    decltype(&vexo_test_reportOpenAdResult) reportOpenAdResult = nullptr;
    decltype(&vexo_test_reportAdClose) reportAdClose = nullptr;
    decltype(&vexo_test_raiseEvent) raiseEvent = nullptr;
    decltype(&vexo_test_answerExitGame) answerExitGame = nullptr;
    decltype(&vexo_test_addNativeAd) addNativeAd = nullptr;
    decltype(&vexo_test_addPromoteApp) addPromoteApp = nullptr;

private:
    template <class F>
    F Bind(const char* name) {
        void* address = ::dlsym(m_handle, name);
        EXPECT_NE(address, nullptr) << name;
        return reinterpret_cast<F>(address);
    }

    void* m_handle = nullptr;
};

class VexoTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        ResetSdkLayer();
        UseBuiltLibrary();
        testsupport::EngineTest::SetUp();
        ASSERT_TRUE(vexo::SdkLoader::init()) << vexo::VexoLibrary::LastError();
        ASSERT_TRUE(control.Open()) << ::dlerror();
        control.reset();
        control.setJournal(1);
        control.Journal();  // what init itself sent
    }

    void TearDown() override {
        control.Close();
        testsupport::EngineTest::TearDown();
        ResetSdkLayer();
    }

    // The library thread finishes what it was asked, then one frame lets the main thread run
    // whatever it sent back.
    void Settle() {
        control.flush();
        RunFrames(1);
    }

    bool JournalHas(const std::string& line) {
        for (const std::string& l : control.Journal())
            if (l == line) return true;
        return false;
    }

    TestControl control;
};

}  // namespace sdktest
