// The stored "Multisampling": the values it may hold are used as they are; anything else is named
// in the log once, and the renderer chooses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/Multisampling.h"
#include "tests/support/EngineTest.h"

namespace {

struct StoredCase {
    const char* name;
    const char* json;  // the value in settings.json
    int used;
    const char* line;  // the log line, or nullptr for none
};

class StoredMultisampling : public testsupport::EngineTest,
                            public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredMultisampling, IsUsedOrNamedOnceWithTheValueUsedInstead) {
    const StoredCase& c = GetParam();
    std::ofstream(DataDir() / "settings.json") << "{\"Multisampling\": " << c.json << "}";
    StartEngine();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(engine::Multisampling::Stored(), c.used) << c.name;
    EXPECT_EQ(log.Count("\"Multisampling\""), c.line ? 1 : 0) << c.name;
    if (c.line) {
        EXPECT_TRUE(log.Contains(c.line)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredMultisampling,
    ::testing::Values(
        StoredCase{"Off", "\"0\"", 0, nullptr}, StoredCase{"Eight", "\"8\"", 8, nullptr},
        StoredCase{"Automatic", "\"-1\"", -1, nullptr},
        StoredCase{"Junk", "\"junk\"", -1,
                   "Settings: \"Multisampling\" is \"junk\", which cannot be used; using -1"},
        StoredCase{"Three", "\"3\"", -1,
                   "Settings: \"Multisampling\" is \"3\", which cannot be used; using -1 (chosen "
                   "by the renderer)"},
        StoredCase{"SixtyFour", "\"64\"", -1, "\"Multisampling\" is \"64\", which cannot be used"},
        StoredCase{"ANumberWhereTextIsStored", "4", 4,
                   "\"Multisampling\" holds the number 4 where text is stored; using \"4\""}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
