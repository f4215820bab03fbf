// The host activity the game runs inside on a phone (an Android app written outside the game),
// as the platform offers it: methods called by name with string and boolean arguments, either
// with no result or with a boolean one. A phone backend installs it; on the desktop there is
// none, and the game takes its desktop paths.
//
// Errors inside the host (a missing method, a failure of the host) reach the caller as
// exceptions, unchanged.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class HostActivity {
public:
    using Argument = std::variant<std::string, bool>;
    using Arguments = std::vector<Argument>;

    virtual ~HostActivity() = default;
    // Calls the activity's method `method` with `args`, expecting no result.
    virtual void Call(const std::string& method, const Arguments& args) = 0;
    // Calls the activity's method `method` with `args` and returns its boolean result.
    virtual bool CallBool(const std::string& method, const Arguments& args) = 0;

    // The installed activity, or null when there is none (always on the desktop). Main thread.
    static HostActivity* Current();
    // Installs `activity` (null: none) and hands back the one it replaces.
    static std::unique_ptr<HostActivity> Install(std::unique_ptr<HostActivity> activity);
};

}  // namespace engine
