/*
 * Keeps one shared clock state that BeginFrame writes and the getters read. BeginFrame must run
 * once at the start of a frame, because game time is summed there from the scaled deltas.
 */
#include "engine/core/Time.h"

namespace engine {
namespace {

struct TimeState {
    double gameTime = 0.0;
    double realTime = 0.0;
    double delta = 1.0 / 60.0;
    double unscaledDelta = 1.0 / 60.0;
    float timeScale = 1.0f;
    int frame = 0;
    bool inFixedStep = false;
};

TimeState g_time;

constexpr float kFixedStep = 0.02f;

}  // namespace

float Time::GameTime() {
    return static_cast<float>(g_time.gameTime);
}
double Time::GameTimeExact() {
    return g_time.gameTime;
}
float Time::DeltaTime() {
    return g_time.inFixedStep ? kFixedStep : static_cast<float>(g_time.delta);
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(g_time.unscaledDelta);
}
float Time::RealTime() {
    return static_cast<float>(g_time.realTime);
}
int Time::FrameCount() {
    return g_time.frame;
}
float Time::TimeScale() {
    return g_time.timeScale;
}
void Time::SetTimeScale(float scale) {
    // Clamped at zero, so scaled time can stop but not run backward. The delta of the running
    // frame stays as it is; the next BeginFrame uses the new scale.
    g_time.timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::FixedDeltaTime() {
    return kFixedStep;
}
bool Time::InFixedStep() {
    return g_time.inFixedStep;
}

void Time::Reset() {
    g_time = TimeState{};
}

void Time::BeginFrame(int frame, double unscaledDelta, double realTime) {
    g_time.frame = frame;
    g_time.unscaledDelta = unscaledDelta;
    // At scale 0.5 an unscaled delta of 0.02 s gives 0.01 s.
    g_time.delta = unscaledDelta * g_time.timeScale;
    g_time.realTime = realTime;
    // The first frame starts at time 0; every later frame adds the frame's delta.
    if (frame > 0) g_time.gameTime += g_time.delta;
}

void Time::SetInFixedStep(bool inStep) {
    g_time.inFixedStep = inStep;
}

}  // namespace engine
