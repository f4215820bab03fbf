// How many threads a renderer on the CPU shades with: a few for a window of the default's size
// up to 1280 x 720, the driver's own count (one a processor) for a larger start, never more
// threads than processors, and a count the user set stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/SoftwareRenderThreads.h"

namespace {

using engine::SoftwareRenderThreads;

struct ThreadCase {
    long long pixels;
    int processors;
    int expected;
};

class ThreadCounts : public ::testing::TestWithParam<ThreadCase> {};

TEST_P(ThreadCounts, AreFewForSmallFramesAndAllForLargeOnes) {
    const ThreadCase& c = GetParam();
    EXPECT_EQ(SoftwareRenderThreads::Choose(c.pixels, c.processors), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThreadCounts,
    ::testing::Values(ThreadCase{540 * 960, 15, 4},     // the default window
                      ThreadCase{1280 * 720, 15, 4},    // just within
                      ThreadCase{1280 * 721, 15, 15},   // just beyond
                      ThreadCase{1920 * 1080, 15, 15},  // a fullscreen start
                      ThreadCase{540 * 960, 2, 2},      // never more than the processors
                      ThreadCase{1920 * 1080, 0, 1},    // an unknown count is one
                      ThreadCase{0, 8, 4}));            // no size yet

// Restores the variable as it was, so the display tests after this one load the driver as
// they would have.
class SavedVariable {
public:
    SavedVariable() {
        if (const char* v = std::getenv(SoftwareRenderThreads::kVariable)) m_value = v;
    }
    ~SavedVariable() {
        if (m_value)
            setenv(SoftwareRenderThreads::kVariable, m_value->c_str(), 1);
        else
            unsetenv(SoftwareRenderThreads::kVariable);
    }

private:
    std::optional<std::string> m_value;
};

TEST(SoftwareRenderThreads, ACountTheUserSetStands) {
    SavedVariable saved;
    setenv(SoftwareRenderThreads::kVariable, "7", 1);
    EXPECT_FALSE(SoftwareRenderThreads::ApplyDefault(540 * 960));
    EXPECT_STREQ(std::getenv(SoftwareRenderThreads::kVariable), "7");
}

TEST(SoftwareRenderThreads, AnUnsetCountIsChosenForTheWindow) {
    SavedVariable saved;
    unsetenv(SoftwareRenderThreads::kVariable);
    const bool set = SoftwareRenderThreads::ApplyDefault(540 * 960);
    const char* value = std::getenv(SoftwareRenderThreads::kVariable);
    // On a machine of four processors or fewer the driver's own count is already as small.
    ASSERT_EQ(set, value != nullptr);
    if (set) {
        EXPECT_STREQ(value, "4");
    }
    unsetenv(SoftwareRenderThreads::kVariable);
    EXPECT_FALSE(SoftwareRenderThreads::ApplyDefault(1920 * 1080));
    EXPECT_EQ(std::getenv(SoftwareRenderThreads::kVariable), nullptr);
}

}  // namespace
