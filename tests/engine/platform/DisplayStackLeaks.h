// Opening and closing an X display, a GL context and the first draws of a context leave
// allocations behind inside libdbus and Mesa's drivers (unloaded by exit, so a suppression
// cannot even name them). Tests that open windows do those steps inside this scope; what they
// allocate elsewhere stays under the leak checker of sanitizer builds.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testsupport {

class DisplayStackLeaks {
public:
    DisplayStackLeaks() { Disable(); }
    ~DisplayStackLeaks() { Enable(); }
    DisplayStackLeaks(const DisplayStackLeaks&) = delete;
    DisplayStackLeaks& operator=(const DisplayStackLeaks&) = delete;

private:
#if defined(__SANITIZE_ADDRESS__)
    static void Disable() {
        __lsan_disable();
    }
    static void Enable() {
        __lsan_enable();
    }
#else
    static void Disable() {}
    static void Enable() {}
#endif
};

}  // namespace testsupport
