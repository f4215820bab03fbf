/*
 * Owns the single installed host activity: Current lends a bare pointer, Install swaps the owner
 * and returns the old one.
 */
#include "engine/core/HostActivity.h"

#include <utility>

namespace engine {
namespace {
std::unique_ptr<HostActivity> g_activity;
}  // namespace

HostActivity* HostActivity::Current() {
    return g_activity.get();
}

std::unique_ptr<HostActivity> HostActivity::Install(std::unique_ptr<HostActivity> activity) {
    return std::exchange(g_activity, std::move(activity));
}

}  // namespace engine
