// A headless window whose close button a test presses: CloseRequested reads a flag the test
// owns.
#pragma once

#include <vector>

#include "engine/core/Backend.h"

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

}  // namespace testsupport
