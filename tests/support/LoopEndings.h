// The ways the frame loop stops that must leave every save on disk: a scene load, a closed
// window, a quit, and the end of the program (the engine destroyed). With a window whose close
// button the test presses.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Backend.h"
#include "engine/core/Engine.h"

namespace testsupport {

class ClosableBackend final : public engine::Backend {
public:
    explicit ClosableBackend(const bool* closed) : m_closed(closed) {}
    const char* Name() const override { return "closable"; }
    void PollEvents(std::vector<engine::InputEvent>& /*events*/) override {}
    bool CloseRequested() const override { return *m_closed; }
    int Width() const override { return 540; }
    int Height() const override { return 960; }
    bool FixedTimestep() const override { return true; }
    double Seconds() override { return 0.0; }
    void Vibrate() override {}
    bool IsHeadless() const override { return true; }

private:
    const bool* m_closed;
};

enum class LoopEnding { SceneLoad, WindowClose, Quit, Exit };

inline std::string LoopEndingName(const ::testing::TestParamInfo<LoopEnding>& info) {
    switch (info.param) {
        case LoopEnding::SceneLoad:
            return "SceneLoad";
        case LoopEnding::WindowClose:
            return "WindowClose";
        case LoopEnding::Quit:
            return "Quit";
        case LoopEnding::Exit:
            return "Exit";
    }
    return "Unknown";
}

inline auto AllLoopEndings() {
    return ::testing::Values(LoopEnding::SceneLoad, LoopEnding::WindowClose, LoopEnding::Quit,
                             LoopEnding::Exit);
}

// A scene with nothing in it, to load for LoopEnding::SceneLoad.
inline void RegisterEmptyScene(engine::Engine& engine) {
    engine.RegisterScene("Empty", [] {});
}

// Stops the loop of `engine` (built on a ClosableBackend reading `closed`) the given way.
inline void EndLoop(std::unique_ptr<engine::Engine>& engine, LoopEnding how, bool& closed) {
    switch (how) {
        case LoopEnding::SceneLoad:
            engine->LoadSceneNow("Empty");
            break;
        case LoopEnding::WindowClose:
            closed = true;
            EXPECT_EQ(engine->Run(-1), 0);
            break;
        case LoopEnding::Quit:
            engine::Application::Quit();
            EXPECT_EQ(engine->Run(-1), 0);
            break;
        case LoopEnding::Exit:
            engine.reset();
            break;
    }
}

}  // namespace testsupport
