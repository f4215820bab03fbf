#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/artgen/Catalogue.h"

namespace {

// The catalogue in docs/art.md is what the other engineers bind names from: it must list
// every resource artgen makes.
TEST(ArtDocs, ListEveryResource) {
    const char* root = std::getenv("DOUBLEDROP_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    std::ifstream in(std::string(root) + "/docs/art.md");
    ASSERT_TRUE(in) << "docs/art.md is missing";
    std::stringstream text;
    text << in.rdbuf();
    for (const auto& r : artgen::Catalogue())
        EXPECT_NE(text.str().find("`" + r.path + "`"), std::string::npos) << r.path;
}

}  // namespace
