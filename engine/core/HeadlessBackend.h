// The backend without any device: no window, no sound, a fixed 1/60 s per frame. It counts the
// device services it was asked for, so tests can see that they happened.
#pragma once

#include "engine/core/Backend.h"

namespace engine {

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(int width = 540, int height = 960) : m_width(width), m_height(height) {}
    const char* Name() const override { return "headless"; }
    void PollEvents(std::vector<InputEvent>& /*events*/) override {}
    bool CloseRequested() const override { return m_closeRequested; }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    bool FixedTimestep() const override { return true; }
    double Seconds() override { return 0.0; }
    void Vibrate() override { ++m_vibrations; }
    bool IsHeadless() const override { return true; }

    int Vibrations() const { return m_vibrations; }
    // Stands in for the user closing the window.
    void RequestClose() { m_closeRequested = true; }
    void SetSize(int width, int height) {
        m_width = width;
        m_height = height;
    }

private:
    int m_width;
    int m_height;
    int m_vibrations = 0;
    bool m_closeRequested = false;
};

}  // namespace engine
