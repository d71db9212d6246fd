#include "engine/core/OrderedSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::OrderedSet;

template <class T> std::vector<T> Items(const OrderedSet<T>& set) {
    return {set.begin(), set.end()};
}

TEST(OrderedSetTest, KeepsInsertionOrderThroughRemovalsAndReAdds) {
    OrderedSet<std::string> set;
    for (const char* name : {"vault", "desk", "atm", "safe"})
        EXPECT_TRUE(set.Add(name));
    EXPECT_FALSE(set.Add("desk")); // stays where it was
    EXPECT_TRUE(set.Remove("vault"));
    EXPECT_FALSE(set.Remove("vault"));
    EXPECT_TRUE(set.Add("vault")); // back, at the end
    EXPECT_EQ(Items(set), (std::vector<std::string>{"desk", "atm", "safe", "vault"}));
    EXPECT_TRUE(set.Contains("atm"));
    EXPECT_FALSE(set.Contains("lobby"));
    EXPECT_EQ(set.Count(), 4u);

    // Many removals reclaim slots; order and lookups stay right.
    OrderedSet<int> numbers;
    for (int i = 0; i < 1000; ++i)
        numbers.Add(i);
    for (int i = 0; i < 1000; ++i)
        if (i % 10 != 3) numbers.Remove(i);
    numbers.Add(5);
    std::vector<int> expected;
    for (int i = 3; i < 1000; i += 10)
        expected.push_back(i);
    expected.push_back(5);
    EXPECT_EQ(Items(numbers), expected);
    for (int i : expected)
        EXPECT_TRUE(numbers.Contains(i)) << i;
    numbers.Clear();
    EXPECT_TRUE(numbers.empty());
    EXPECT_EQ(numbers.begin(), numbers.end());
}

// A walk sees the changes made by its own body, as a registry does when a component disables
// itself or another while the system walks it.
TEST(OrderedSetTest, ChangesDuringAWalk) {
    OrderedSet<int> set;
    for (int i = 1; i <= 6; ++i)
        set.Add(i);
    std::vector<int> seen;
    for (int v : set) {
        seen.push_back(v);
        if (v == 1) {
            set.Remove(1); // the current one
            set.Remove(4); // one not reached yet: skipped
            set.Add(7);    // reached at the end
        }
        if (v == 2) {
            // A nested walk that removes must not shift the outer one.
            for (int w : set)
                if (w == 3) set.Remove(5);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 6, 7}));
    EXPECT_EQ(Items(set), (std::vector<int>{2, 3, 6, 7}));

    // Removing everything inside walks, over and over, does not grow the set without end.
    OrderedSet<int> churn;
    for (int round = 0; round < 100; ++round) {
        for (int i = 0; i < 10; ++i)
            churn.Add(round * 10 + i);
        for (int v : churn)
            churn.Remove(v);
    }
    EXPECT_TRUE(churn.empty());
    churn.Add(1);
    EXPECT_EQ(Items(churn), std::vector<int>{1});
}

} // namespace
