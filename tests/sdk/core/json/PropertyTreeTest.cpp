/*
 * Covers path lookup, entry order, key clashes, change events and patching of PropertyTree. The
 * tests build small trees by hand and keep the shared pointers, so they can check that a lookup
 * returns the very same object and not just an equal value. Event tests collect their callbacks as
 * strings in one vector, so a single comparison proves both order and number.
 */
#include "sdk/core/json/PropertyTree.h"

#include "sdk/core/locator/Exceptions.h"
#include "tests/testkit/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Velmora;

namespace {

using TreePtr = PropertyTree::TreePtr;

// Trees are held by shared pointer because a parent keeps the pointer it is given: looking up
// "a/b" later returns the same b.
TreePtr Tree() {
    return std::make_shared<PropertyTree>();
}

// Turns the throw point into logging for the life of the guard.
struct ThrowPointOff {
    ThrowPointOff() {
        auto diagnostics = Tree();
        diagnostics->AddProperty("throwExceptions", "False");
        Exceptions::Initialize(diagnostics);
    }
    // A destructor also runs when an ASSERT leaves the test early, so the changed setting does not
    // reach later tests.
    ~ThrowPointOff() { Exceptions::Initialize(nullptr); }
};

// Takes any range of pairs and keeps its iteration order, which is the very thing the order tests
// compare.
std::vector<std::string> Keys(const auto& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

TEST(PropertyTreePaths, ResolveUnsplitKeyFirstThenStepByStep) {
    auto root = Tree();
    auto a = Tree();
    auto b = Tree();
    b->AddProperty("c", "deep");
    a->AddPropertyTree("b", b);
    a->AddProperty("x", "in a");
    root->AddPropertyTree("a", a);
    // The same text also works as a path to x inside a. The unsplit key has to win, so the lookup
    // gives this value and not "in a".
    root->AddProperty("a/x", "plain key with a slash");

    struct Case {
        const char* key;
        const char* expected; // null: no property
    };
    // "a" and "a/b" exist, but as sub-trees, so asking for a property there gives null.
    const Case cases[] = {
        {"a/x", "plain key with a slash"},
        {"a/b/c", "deep"},
        {"a/b/missing", nullptr},
        {"missing/c", nullptr},
        {"a", nullptr},
        {"a/b", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto property = root->GetProperty(c.key);
        if (!c.expected) {
            EXPECT_EQ(property, nullptr);
            EXPECT_EQ(root->ContainsPropertyKey(c.key), false);
        } else {
            ASSERT_NE(property, nullptr);
            EXPECT_EQ(property->Value(), c.expected);
        }
    }
    EXPECT_EQ(root->GetPropertyTree("a/b"), b);
    // ContainsKey accepts sub-trees as well as properties, whereas ContainsPropertyKey was false
    // for this key above.
    EXPECT_TRUE(root->ContainsKey("a/b"));
    EXPECT_TRUE(root->ContainsKey("a/b/c"));
}

TEST(PropertyTreePaths, MissingIntermediateSubTreeIsLoggedWithTheMissingStep) {
    Testkit::LogCapture log;
    auto root = Tree();
    root->AddPropertyTree("a", Tree());
    // Step a is found and b is not, so the message names b rather than the whole path.
    EXPECT_EQ(root->GetPropertyTree("a/b/c"), nullptr);
    EXPECT_TRUE(log.Contains("Requested path b cannot be resolved in property tree "));
    log.Clear();
    // A missing key of one step has no intermediate sub-tree, and the miss is not logged.
    EXPECT_EQ(root->GetPropertyTree("plain"), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

// Reading with a default also writes: it creates the sub-tree a and the property b. The second
// call finds them, so its own default "other" is ignored.
TEST(PropertyTreePaths, ReadingWithDefaultCreatesThePathOnceAndKeepsIt) {
    auto root = Tree();
    auto first = root->GetProperty("a/b", "v");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Value(), "v");
    EXPECT_EQ(root->GetPropertyTree("a")->GetProperty("b"), first);
    auto second = root->GetProperty("a/b", "other");
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Value(), "v");
}

TEST(PropertyTreeOrder, EntriesKeepInsertionOrderThroughRemovalAndGrowth) {
    auto root = Tree();
    std::vector<std::string> expected;
    // Past the size where lookups switch to the hash index.
    for (int i = 20; i > 0; --i) {
        root->AddProperty("k" + std::to_string(i), std::to_string(i));
        expected.push_back("k" + std::to_string(i));
    }
    // Adding the key again puts it at the end, not back in its old place.
    root->RemoveProperty("k10");
    expected.erase(std::find(expected.begin(), expected.end(), "k10"));
    root->AddProperty("k10", "again");
    expected.push_back("k10");
    EXPECT_EQ(Keys(root->Properties()), expected);
    EXPECT_EQ(root->GetProperty("k10")->Value(), "again");
    // k3 stood behind the removed entry, so its position, counted from 0, went from 17 to 16; the
    // lookup must still find it.
    EXPECT_EQ(root->GetProperty("k3")->Value(), "3");

    root->AddPropertyTree("z", Tree());
    root->AddPropertyTree("a", Tree());
    EXPECT_EQ(Keys(root->PropertyTrees()), (std::vector<std::string>{"z", "a"}));
}

TEST(PropertyTreeAdd, ADuplicatePropertyIsAlwaysThrownAClashWithASubTreeGoesThroughTheThrowPoint) {
    auto root = Tree();
    root->AddProperty("p", "1");
    root->AddPropertyTree("t", Tree());
    EXPECT_THROW(root->AddProperty("t", "x"), ArgumentException);
    EXPECT_THROW(root->AddPropertyTree("p", Tree()), ArgumentException);

    // From here on a clash between a property and a sub-tree is logged instead of thrown.
    ThrowPointOff off;
    Testkit::LogCapture log;
    root->AddProperty("t", "x");
    EXPECT_TRUE(
        log.Contains("Exception has not been thrown! A property with the same key 't' already exists"));
    // The clashing property is dropped, and the sub-tree keeps the key.
    EXPECT_EQ(root->GetProperty("t"), nullptr);
    // A second property with the same key throws even while the guard is active.
    EXPECT_THROW(root->AddProperty("p", "2"), ArgumentException);
    EXPECT_EQ(root->GetProperty("p")->Value(), "1");
}

TEST(PropertyTreeEvents, WritingTheSameValueRaisesNothingAChangeRunsEveryStepOnce) {
    SmartProperty<std::string> property("a");
    std::vector<std::string> seen;
    property.ValueChanged.Add([&](const std::string& v) { seen.push_back("changed " + v); });
    property.ValueChangedFrom.Add(
        [&](const std::string& v, const std::string& old) { seen.push_back("from " + old + " to " + v); });
    property.SmartPropertyValueChanged.Add([&](ISmartProperty& p) {
        // any_cast throws unless the stored type matches exactly, so this also checks that the
        // untyped value is a std::string.
        seen.push_back("untyped " + std::any_cast<std::string>(p.UntypedValue()));
    });
    property.SetValue("a");
    EXPECT_TRUE(seen.empty());
    property.SetValue("b");
    EXPECT_EQ(seen, (std::vector<std::string>{"changed b", "from a to b", "untyped b"}));
    // Update reports whether the value changed but raises no event itself: the value is now "c",
    // yet the number of events stays at 3.
    EXPECT_FALSE(property.Update("b"));
    EXPECT_TRUE(property.Update("c"));
    EXPECT_EQ(seen.size(), 3u);
}

TEST(PropertyTreeEvents, UpdateRaisesEachChangedLeafOnceAfterTheWholePatchThenObjectChangedOnce) {
    auto root = Tree();
    auto nested = Tree();
    nested->AddProperty("n", "1");
    root->AddPropertyTree("sub", nested);
    root->AddProperty("x", "1");
    root->AddProperty("y", "1");
    root->AddProperty("same", "s");

    auto patch = Tree();
    auto patchNested = Tree();
    patchNested->AddProperty("n", "2");
    patch->AddPropertyTree("sub", patchNested);
    patch->AddProperty("x", "2");
    patch->AddProperty("y", "2");
    patch->AddProperty("same", "s");
    patch->AddProperty("added", "new");

    std::vector<std::string> events;
    // Reads the three leaves at the moment of an event. "222" proves that the whole patch was
    // already in place, while a mix such as "211" would mean events were raised too early.
    auto snapshot = [&] {
        return root->GetProperty("sub/n")->Value() + root->GetProperty("x")->Value() +
               root->GetProperty("y")->Value();
    };
    // The unchanged leaf "same" gets a listener too, to prove that it stays silent. The key is
    // captured by value because the loop variable is gone when the events arrive.
    for (const char* key : {"sub/n", "x", "y", "same"})
        root->GetProperty(key)->ValueChanged.Add(
            [&, key](const std::string&) { events.push_back(std::string(key) + " sees " + snapshot()); });
    root->ObjectChanged.Add([&] { events.push_back("root changed"); });
    nested->ObjectChanged.Add([&] { events.push_back("sub changed"); });

    root->Update(*patch);
    // Leaves come first, then the nested tree, then the root, so a listener on a tree runs after
    // those on its leaves.
    EXPECT_EQ(events, (std::vector<std::string>{"sub/n sees 222", "x sees 222", "y sees 222", "sub changed",
                                                "root changed"}));
    EXPECT_EQ(root->GetProperty("added")->Value(), "new");
}

// The text "null" turns the sub-tree into a property with that text. For any other text, here "5",
// the sub-tree stays, the patch value is dropped and an error is logged.
TEST(PropertyTreeEvents, PatchValueNullReplacesASubTreeOtherTextsKeepIt) {
    Testkit::LogCapture log;
    auto root = Tree();
    root->AddPropertyTree("gone", Tree());
    root->AddPropertyTree("kept", Tree());
    auto patch = Tree();
    patch->AddProperty("gone", "null");
    patch->AddProperty("kept", "5");
    root->Update(*patch);
    EXPECT_EQ(root->GetPropertyTree("gone"), nullptr);
    EXPECT_EQ(root->GetProperty("gone")->Value(), "null");
    EXPECT_NE(root->GetPropertyTree("kept"), nullptr);
    EXPECT_EQ(root->GetProperty("kept"), nullptr);
    EXPECT_TRUE(log.Contains(
        "The change from PropertyTree to Property is not supported for values other than 'null'!"));
}

} // namespace
