/*
 * Checks how types are found by name, listed by base type and instantiated, against a small
 * registry with an interface, an abstract base, a concrete class and an unrelated class. The
 * fixture fills the registry and hands its address to the static utility, which the tests then
 * query. Names may be current or former and may carry assembly details, and a query that finds
 * nothing usable is expected to give null.
 */
#include "sdk/core/locator/ReflectionUtility.h"

#include "sdk/core/locator/ServiceAttributes.h"

#include <gtest/gtest.h>

using Velmora::Utility::ReflectionUtility;

namespace {

class IShape {
public:
    virtual ~IShape() = default;
    virtual int Sides() const = 0;
};
// Leaves Sides() unimplemented, so it cannot be instantiated; the registration marks it abstract
// to match.
class ShapeBase : public IShape {};
class Square : public ShapeBase {
public:
    int Sides() const override { return 4; }
};
class Unrelated {};

class ReflectionUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        registry.Class<IShape>("Velmora.Tests.IShape").AsInterface();
        registry.Class<ShapeBase>("Velmora.Tests.ShapeBase").Interface<IShape>().Abstract();
        // Former names come in by two routes, the registration itself and an attribute, and the
        // lookup has to honour both.
        registry.Class<Square>("Velmora.Tests.Square")
            .Base<ShapeBase>()
            .FormerName("Velmora.Tests.OldSquare")
            .Attribute(Velmora::FormerlyKnownAsAttribute{
                "Legacy.Quad, Legacy.Shapes, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"});
        registry.Class<Unrelated>("Velmora.Tests.Unrelated");
        ReflectionUtility::SetRegistry(&registry);
    }
    // The registry is a member of the fixture and dies with it, so the static pointer must not
    // outlast the test.
    void TearDown() override { ReflectionUtility::SetRegistry(nullptr); }

    Engine::TypeRegistry registry;
};

TEST_F(ReflectionUtilityTest, FindsCurrentAndFormerNamesWithOrWithoutAssemblyDetails) {
    const Engine::ClassInfo* square = registry.Find("Velmora.Tests.Square");
    struct Case {
        const char* name;
        const Engine::ClassInfo* expected;
    };
    // In these plain names everything from the first comma on is ignored:
    // "Velmora.Tests.OldSquare, Assembly-CSharp" is looked up as "Velmora.Tests.OldSquare", which
    // leads to Square. An empty name gives null.
    const Case cases[] = {
        {"Velmora.Tests.Square", square},
        {"Velmora.Tests.Square, Velmora.Tests", square},
        {"Velmora.Tests.Square, Velmora.Tests, Version=2.1.0.3, Culture=neutral, PublicKeyToken=null",
         square},
        {"Velmora.Tests.OldSquare", square},
        {"Velmora.Tests.OldSquare, Assembly-CSharp", square},
        // The declared former name carried assembly details; they are ignored on both sides.
        {"Legacy.Quad", square},
        {"Legacy.Quad, Other.Assembly, Version=9.9.9.9", square},
        {"", nullptr},
        {"Velmora.Tests.Missing, Velmora.Tests", nullptr},
        // The assembly part is not a type name.
        {"Velmora.Tests", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames(c.name), c.expected) << c.name;

    // The plain lookup takes full names, assembly-qualified or not, but no former names.
    EXPECT_EQ(ReflectionUtility::GetType("Velmora.Tests.Square"), square);
    EXPECT_EQ(ReflectionUtility::GetType("Velmora.Tests.Square, Velmora.Tests, Version=1.0.0.0"), square);
    EXPECT_EQ(ReflectionUtility::GetType("Velmora.Tests.OldSquare"), nullptr);
}

// A plain name is cut down to the type alone, while a type argument inside [[...]] keeps its
// assembly name and loses just the version, culture and key token.
TEST_F(ReflectionUtilityTest, StripsDetailsButKeepsTheAssemblyOfGenericNames) {
    EXPECT_EQ(ReflectionUtility::StripAssemblyDetails(
                  "A.B, Asm, Version=1.0.0.0, Culture=neutral, PublicKeyToken=abc123"),
              "A.B");
    EXPECT_EQ(ReflectionUtility::StripAssemblyDetails(
                  "G`1[[A.B, Asm, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]]"),
              "G`1[[A.B, Asm]]");
}

TEST_F(ReflectionUtilityTest, LaterRegistrationsAreFoundByFormerName) {
    struct Late {};
    // Asking before the registration matters: this miss must not be remembered once a type that
    // declares the former name has been added.
    ASSERT_EQ(ReflectionUtility::GetTypeIncludingFormerNames("Old.Late"), nullptr);
    registry.Class<Late>("New.Late").FormerName("Old.Late");
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames("Old.Late"), registry.Find("New.Late"));
}

TEST_F(ReflectionUtilityTest, InheritingTypesFollowTheFlags) {
    // Turns the results into names, so that the comparisons below also fix the order and a failure
    // prints something readable.
    auto names = [](const std::vector<const Engine::ClassInfo*>& types) {
        std::vector<std::string> out;
        for (const auto* t : types)
            out.push_back(t->fullName());
        return out;
    };
    std::type_index shape(typeid(IShape));
    using V = std::vector<std::string>;
    // The first flag adds abstract types and the second interfaces. With both off, ShapeBase drops
    // out and Square remains, although it reaches IShape only through ShapeBase.
    EXPECT_EQ(names(ReflectionUtility::GetInheritingTypes(shape, false, false)), (V{"Velmora.Tests.Square"}));
    EXPECT_EQ(names(ReflectionUtility::GetInheritingTypes(shape, true, false)),
              (V{"Velmora.Tests.ShapeBase", "Velmora.Tests.Square"}));
    // The base itself is never listed, even with interfaces included.
    EXPECT_EQ(names(ReflectionUtility::GetInheritingTypes(shape, true, true)),
              (V{"Velmora.Tests.ShapeBase", "Velmora.Tests.Square"}));
}

TEST_F(ReflectionUtilityTest, CreatesInstancesByCurrentOrFormerName) {
    // Combines the steps tested above: the assembly part is dropped, the former name leads to
    // Square, and the new object is handed out as an IShape.
    auto square = ReflectionUtility::CreateInstance<IShape>("Velmora.Tests.OldSquare, Assembly-CSharp");
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->Sides(), 4);
    EXPECT_EQ(ReflectionUtility::CreateInstance<IShape>("Velmora.Tests.ShapeBase"), nullptr); // abstract
    EXPECT_EQ(ReflectionUtility::CreateInstance<IShape>("Velmora.Tests.Unrelated"), nullptr); // not a shape
    EXPECT_EQ(ReflectionUtility::CreateInstance<IShape>("Velmora.Tests.Missing"), nullptr);
    // A null argument gives null back, like the failed requests by name above.
    EXPECT_EQ(ReflectionUtility::CreateInstance(nullptr), nullptr);
}

} // namespace
