#include "sdk/core/utility/ExtensionMethods.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using Velmora::ExtensionMethods;

namespace {

using Graph = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> Sort(const std::vector<std::string>& items, const Graph& deps,
                              bool throwOnCycle = true) {
    return ExtensionMethods::TopologicalSort(
        items,
        [&](const std::string& item) {
            auto it = deps.find(item);
            return it == deps.end() ? std::vector<std::string>{} : it->second;
        },
        throwOnCycle, [](const std::string& item) { return item; });
}

TEST(TopologicalSortTest, PlacesDependenciesFirstAndKeepsSourceOrderOtherwise) {
    using V = std::vector<std::string>;
    // a needs c, d needs c and b; b and c shared, each placed once.
    EXPECT_EQ(Sort({"a", "b", "c", "d"}, {{"a", {"c"}}, {"d", {"c", "b"}}}), (V{"c", "a", "b", "d"}));
    // Independent items keep their order.
    EXPECT_EQ(Sort({"x", "y", "z"}, {}), (V{"x", "y", "z"}));
    // A chain given backwards comes out forwards.
    EXPECT_EQ(Sort({"c", "b", "a"}, {{"c", {"b"}}, {"b", {"a"}}}), (V{"a", "b", "c"}));
    // A dependency listed twice is visited once.
    EXPECT_EQ(Sort({"a", "b"}, {{"a", {"b", "b"}}}), (V{"b", "a"}));
}

TEST(TopologicalSortTest, ReportsACycleOrIgnoresTheClosingEdge) {
    Graph cycle{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}};
    try {
        Sort({"a", "b", "c"}, cycle);
        FAIL() << "a cycle must be reported";
    } catch (const Velmora::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cyclic dependency found on item 'a'");
    }
    EXPECT_EQ(Sort({"a", "b", "c"}, cycle, false), (std::vector<std::string>{"c", "b", "a"}));
}

} // namespace
