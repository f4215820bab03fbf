// Game time (scaled, stops when paused), real time (wall clock since start) and frame count.
// Headless runs and tests advance both clocks by a fixed 1/60 s per frame.
#pragma once

namespace engine {

class Time {
public:
    // Game seconds since the engine started, at the start of the current frame.
    static float GameTime();
    static double GameTimeExact();
    // Scaled seconds of this frame; inside a fixed physics step, the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Real seconds since the engine started, unaffected by the time scale.
    static float RealTime();
    // Number of the current frame; the first frame is 0.
    static int FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static bool InFixedStep();

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame(int frame, double unscaledDelta, double realTime);
    static void SetInFixedStep(bool inStep);
};

}  // namespace engine
