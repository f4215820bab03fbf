// The platform seam. A backend supplies the window (or none), its events, the clock and the
// device services. The headless backend runs without any device; the SDL backend is the desktop.
//
// What each call must do:
// - PollEvents appends the input events that arrived since the last call, in order, with
//   positions in pixels from the bottom-left corner of the drawable area, y up.
// - CloseRequested is true once the user asked to close the window.
// - Width/Height give the drawable size in pixels.
// - FixedTimestep: true when every frame is exactly 1/60 s of real and game time (headless);
//   then Seconds is not used.
// - Seconds: a monotonic clock in seconds.
// - Vibrate: one short vibration of the device, or nothing where there is none.
// - HasGraphicsContext: true when an OpenGL 3.3 context is current for the renderer to draw in.
// - Present: shows the frame the renderer drew into the window (swaps buffers).
#pragma once

#include <vector>

#include "engine/core/Input.h"

namespace engine {

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;
    virtual void PollEvents(std::vector<InputEvent>& events) = 0;
    virtual bool CloseRequested() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool FixedTimestep() const = 0;
    virtual double Seconds() = 0;
    virtual void Vibrate() = 0;
    virtual bool IsHeadless() const { return false; }
    virtual bool HasGraphicsContext() const { return false; }
    virtual void Present() {}
};

}  // namespace engine
