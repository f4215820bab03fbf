/*
 * Checks that the insertion-ordered map lists rows in the order they were added, keeps the first
 * row of a repeated key and gives a default for a missing one. TableOf builds a map from JSON
 * text, and Ids reduces listed rows to their ids so the order can be compared.
 */
#include "game/foundation/DictionaryExtension.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/foundation/InsertionOrderedMap.h"

namespace {

using game::DictionaryExtension;
using game::InsertionOrderedMap;
using ::testing::ElementsAre;

struct Row {
    int ID = 0;
    std::string name;
};

// Rows keyed by their ID, in the order the table file lists them.
InsertionOrderedMap<int, Row> TableOf(const char* text) {
    InsertionOrderedMap<int, Row> table;
    for (const auto& item : nlohmann::json::parse(text)) {
        // A row without an ID throws, while a missing name becomes an empty string.
        Row row{item.at("ID").get<int>(), item.value("name", "")};
        // TryAdd refuses a key already present, so the earlier row wins.
        table.TryAdd(row.ID, row);
    }
    return table;
}

std::vector<int> Ids(const std::vector<Row>& rows) {
    std::vector<int> ids;
    for (const auto& r : rows)
        ids.push_back(r.ID);
    return ids;
}

TEST(DictionaryExtensionTest, ValuesListInTheOrderTheTableGivesThem) {
    const auto table = TableOf(R"([{"ID":3},{"ID":1},{"ID":2}])");
    EXPECT_THAT(Ids(DictionaryExtension::GetValueList(table)), ElementsAre(3, 1, 2));

    // Walking the map itself must give the same order as GetValueList.
    std::vector<int> keys;
    for (const auto& [key, row] : table)
        keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre(3, 1, 2));
}

TEST(DictionaryExtensionTest, RepeatedKeyKeepsTheFirstRowAndItsPlace) {
    auto table = TableOf(R"([{"ID":3,"name":"first"},{"ID":1},{"ID":3,"name":"again"}])");
    // The second row with ID 3 is dropped whole, leaving two rows with 3 still ahead of 1.
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.Find(3)->name, "first");
    EXPECT_FALSE(table.TryAdd(1, Row{1, "late"}));
    EXPECT_THAT(Ids(DictionaryExtension::GetValueList(table)), ElementsAre(3, 1));

    table.Clear();
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_EQ(table.Find(3), nullptr);
    // Clear forgets the keys as well, so 3 can be added again.
    EXPECT_TRUE(table.TryAdd(3, Row{3, "after clear"}));
}

TEST(DictionaryExtensionTest, TryGetGivesTheDefaultForAMissingKey) {
    const auto table = TableOf(R"([{"ID":7,"name":"ball"}])");
    EXPECT_EQ(DictionaryExtension::TryGet(table, 7).name, "ball");
    // The default is a fresh Row, not an error.
    EXPECT_EQ(DictionaryExtension::TryGet(table, 8).name, "");

    InsertionOrderedMap<int, std::shared_ptr<Row>> shared;
    shared.TryAdd(1, std::make_shared<Row>(Row{1, "one"}));
    EXPECT_EQ(DictionaryExtension::TryGet(shared, 1)->name, "one");
    // For a shared pointer the default is null, so callers must check before using it.
    EXPECT_EQ(DictionaryExtension::TryGet(shared, 2), nullptr);
}

}  // namespace
