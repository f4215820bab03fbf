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
// - Vibrate: one short vibration of the device (on the desktop, a light rumble of the attached
//   game controllers), or nothing, silently, where there is none.
// - HasGraphicsContext: true when an OpenGL 3.3 context is current for the renderer to draw in.
// - Present: shows the frame the renderer drew into the window (swaps buffers).
// - PaceFrame: called after every frame; returns no sooner than one refresh of the display after
//   it last returned, so a frame that costs little (or a swap that does not wait for the display)
//   does not make the loop spin. Backends with a fixed timestep return at once.
// - Start: called once by the engine when the stored settings are open, before the first frame:
//   the backend restores what it keeps there (the window's placement) and shows its window.
// - Stop: called once by the engine before it shuts down: the backend stores what it keeps.
// - HasFocus: false while the window is minimised or another window has the keyboard focus
//   (a backend without a window always has it). IsMinimized: the window shows no pixels.
// - TakeExposed: true once after the window lost its pixels (uncovered, with no compositor to
//   keep them), so that a renderer that skips unchanged frames shows the last one again.
// - WaitEvents: blocks until an event arrives or `seconds` have passed (the engine idles so while
//   it is paused).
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
    virtual void PaceFrame() {}
    virtual void Start() {}
    virtual void Stop() {}
    virtual bool HasFocus() const { return true; }
    virtual bool IsMinimized() const { return false; }
    virtual bool TakeExposed() { return false; }
    virtual void WaitEvents(double /*seconds*/) {}
};

}  // namespace engine
