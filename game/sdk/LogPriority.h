// How serious a crash-reporter log line is, lowest first.
#pragma once

#include <cstdint>

namespace vexo {

enum class LogPriority : int32_t {
    Log = 0,
    Debug = 1,
    Info = 2,
    Warn = 3,
    Assert = 4,
    Error = 5,
    Exception = 6,
};

// "Log", "Debug", …, "Exception".
const char* LogPriorityName(LogPriority priority);

}  // namespace vexo
