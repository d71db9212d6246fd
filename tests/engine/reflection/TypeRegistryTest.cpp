/*
 * Checks a runtime type registry: finding classes by name or C++ type, following bases and
 * interfaces, creating objects by name, and reaching fields by address. The fixture fills a new
 * registry for each test with the engine's types and then the small classes declared here; the
 * tests query what that setup registered. AdService is the main sample, because its several bases
 * cannot all start at the object's own address, so a missed pointer adjustment shows up as wrong
 * data. Attributes, registration mistakes and enums are covered last.
 */
#include "engine/reflection/TypeRegistry.h"

#include "engine/content/EngineTypes.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct IService {
    virtual ~IService() = default;
    virtual std::string Id() const = 0;
};
struct IAsyncService : IService {};
struct INamed {
    virtual ~INamed() = default;
    // Data inside an interface, so a test can tell from the value 7 whether a converted pointer
    // landed in the right place.
    int tag = 7;
};

// A second base first in the layout, so reaching IService moves the pointer.
struct Counter {
    int count = 0;
};
class AdService : public Counter, public INamed, public IAsyncService {
public:
    // Combines a field of Counter with one of INamed, so a new object gives "ads:7" only if both
    // bases are reached correctly.
    std::string Id() const override { return "ads:" + std::to_string(count + tag); }
    float rate = 0.5f;
    // Public in C++ but registered as non-public: the registry goes by the flags it is given.
    int calls_ = 0;
    std::string note;
    // Shared by the whole process, not reset with the fixture.
    static inline int instances = 0;
};
// Leaves Id unimplemented, so it cannot be instantiated, yet it is registered as a class and not
// as an interface.
class AbstractService : public IService {};
class Alien {
public:
    int x = 0;
};
class Mover : public Component {
public:
    float speed = 1;
};

// "No list" and "an empty list" differ: a class without the attachment declares nothing.
struct RequiredServices {
    std::vector<std::string> names;
};
struct ServiceKey {
    std::string key;
    bool isDefault = false;
};
struct Alias {
    std::string name;
};

class TypeRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Goes first because the lookup test expects the engine's types at the head of the
        // registration order.
        RegisterEngineTypes(reg);
        reg.Class<Counter>("Test.Counter").Field("count", &Counter::count);
        reg.Class<IService>("Velmora.IService").AsInterface().Attribute(ServiceKey{"svc", true});
        reg.Class<IAsyncService>("Velmora.IAsyncService").AsInterface().Interface<IService>();
        reg.Class<INamed>("Test.INamed").AsInterface();
        // IService is not listed and has to be found through IAsyncService. A field attribute
        // belongs to the field registered just before it, here rate. The empty RequiredServices is
        // attached on purpose, to be told apart from none at all.
        reg.Class<AdService>("Quarlo.AdService")
            .FormerName("Old.AdService")
            .Base<Counter>()
            .Interface<INamed>()
            .Interface<IAsyncService>()
            .Field("rate", &AdService::rate)
            .FieldAttribute(Alias{"r"})
            .Field("calls_", &AdService::calls_, FieldFlags::NonPublic | FieldFlags::Serialized)
            .Field("note", &AdService::note, FieldFlags::Public | FieldFlags::NotSerialized)
            .Field("instances", &AdService::instances)
            .Attribute(RequiredServices{});
        reg.Class<AbstractService>("Test.AbstractService").Interface<IService>();
        reg.Class<Alien>("Test.Alien").Field("x", &Alien::x);
        reg.Class<Mover>("Game.Mover").Base<Component>().Attribute(RequiredServices{{"Velmora.IService"}});
    }
    TypeRegistry reg;
};

TEST_F(TypeRegistryTest, LooksUpByFullNameFormerNameAndType) {
    const ClassInfo* ads = reg.Find<AdService>();
    ASSERT_NE(ads, nullptr);
    struct Case {
        const char* name;
        const ClassInfo* byName;
        const ClassInfo* includingFormer;
    };
    // The match is on the full name and its exact case: the bare class name and the lower-case
    // form both fail. A former name is found just by the lookup that asks for it.
    for (const Case& c : std::vector<Case>{{"Quarlo.AdService", ads, ads},
                                           {"Old.AdService", nullptr, ads},
                                           {"AdService", nullptr, nullptr},
                                           {"quarlo.adservice", nullptr, nullptr},
                                           {"", nullptr, nullptr}}) {
        EXPECT_EQ(reg.Find(c.name), c.byName) << c.name;
        EXPECT_EQ(reg.FindIncludingFormerNames(c.name), c.includingFormer) << c.name;
    }
    EXPECT_EQ(ads->fullName(), "Quarlo.AdService");
    EXPECT_EQ(ads->formerNames(), std::vector<std::string>{"Old.AdService"});
    // An unregistered type gives null, not an exception.
    EXPECT_EQ(reg.Find(std::type_index(typeid(int))), nullptr);
    // Registration order, engine classes first (the engine registers more of its own as it grows).
    std::vector<std::string> names;
    for (const ClassInfo* c : reg.Types())
        names.push_back(c->fullName());
    // Five engine names and eight from SetUp are compared below, so a shorter list would send the
    // iterators out of range.
    ASSERT_GE(names.size(), 13u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"Engine.Object", "Engine.Component", "Engine.Transform", "Engine.GameObject",
                                        "Engine.ScriptableObject"}));
    EXPECT_EQ(std::vector<std::string>(names.end() - 8, names.end()),
              (std::vector<std::string>{"Test.Counter", "Velmora.IService", "Velmora.IAsyncService", "Test.INamed",
                                        "Quarlo.AdService", "Test.AbstractService", "Test.Alien", "Game.Mover"}));
}

TEST_F(TypeRegistryTest, AssignabilityFollowsBasesAndInterfacesTransitively) {
    struct Case {
        const char* cls;
        std::type_index base;
        bool assignable;
    };
    // The relation runs one way: IAsyncService is an IService, but not the reverse. A class also
    // counts as assignable to itself.
    std::vector<Case> cases = {
        {"Quarlo.AdService", typeid(IService), true},      // through IAsyncService
        {"Quarlo.AdService", typeid(IAsyncService), true}, //
        {"Quarlo.AdService", typeid(INamed), true},        //
        {"Quarlo.AdService", typeid(Counter), true},       //
        {"Quarlo.AdService", typeid(AdService), true},     // itself
        {"Quarlo.AdService", typeid(Component), false},    //
        {"Velmora.IAsyncService", typeid(IService), true}, //
        {"Velmora.IService", typeid(IAsyncService), false},
        {"Test.Alien", typeid(IService), false},
        {"Game.Mover", typeid(Object), true}, // through the registered Engine.Component
    };
    for (const Case& c : cases)
        EXPECT_EQ(reg.IsAssignable(*reg.Find(c.cls), c.base), c.assignable)
            << c.cls << " -> " << c.base.name();

    auto names = [](const std::vector<const ClassInfo*>& list) {
        std::vector<std::string> out;
        for (auto* c : list)
            out.push_back(c->fullName());
        return out;
    };
    // By default interfaces and abstract classes are left out, so AdService is the one result.
    EXPECT_EQ(names(reg.FindAssignable<IService>()), std::vector<std::string>{"Quarlo.AdService"});
    // With both switches on, the interface and the abstract class join in, in registration order.
    // IService itself is still not listed among its own matches.
    EXPECT_EQ(
        names(reg.FindAssignable<IService>(true, true)),
        (std::vector<std::string>{"Velmora.IAsyncService", "Quarlo.AdService", "Test.AbstractService"}));
}

TEST_F(TypeRegistryTest, CreatesThroughInterfacesAndRefusesWhatDoesNotFit) {
    std::string error;
    // Creation accepts a former name, so data that still holds the old name keeps working.
    std::shared_ptr<IService> service = reg.Create<IService>("Old.AdService", &error);
    ASSERT_NE(service, nullptr) << error;
    // The pointer was adjusted to the interface inside the object: the virtual call and the data agree.
    EXPECT_EQ(service->Id(), "ads:7");
    // The interface pointer must still lead back to the complete AdService object.
    EXPECT_NE(dynamic_cast<AdService*>(service.get()), nullptr);
    std::shared_ptr<INamed> named = reg.Create<INamed>("Quarlo.AdService");
    ASSERT_NE(named, nullptr);
    // The same class reached through a different base; an unadjusted pointer would not read 7
    // here.
    EXPECT_EQ(named->tag, 7);

    struct Refusal {
        const char* name;
        const char* reason;
    };
    // Each row fails for a different reason: unrelated type, abstract class, interface, unknown
    // name. The result is null each time, and the reason goes into the error text.
    for (const Refusal& r :
         std::vector<Refusal>{{"Test.Alien", "type 'Test.Alien' is not a 'Velmora.IService'"},
                              {"Test.AbstractService", "is abstract"},
                              {"Velmora.IAsyncService", "is an interface"},
                              {"Test.Nothing", "no type named 'Test.Nothing'"}}) {
        // Without this, a message left by the previous row could be mistaken for this one's.
        error.clear();
        EXPECT_EQ(reg.Create<IService>(r.name, &error), nullptr) << r.name;
        EXPECT_NE(error.find(r.reason), std::string::npos) << error;
    }

    error.clear();
    std::unique_ptr<Component> mover = reg.CreateComponent("Game.Mover", &error);
    ASSERT_NE(mover, nullptr) << error;
    EXPECT_NE(dynamic_cast<Mover*>(mover.get()), nullptr);
    EXPECT_EQ(reg.CreateComponent("Test.Alien", &error), nullptr);
    EXPECT_NE(error.find("is not a component"), std::string::npos) << error;
    // Transform is a registered component, yet it cannot be created by name in this way.
    EXPECT_EQ(reg.CreateComponent("Engine.Transform", &error), nullptr);
    EXPECT_NE(error.find("transform"), std::string::npos) << error;
}

TEST_F(TypeRegistryTest, FieldsKeepDeclarationOrderFlagsAndAddresses) {
    const ClassInfo& ads = *reg.Find<AdService>();
    struct Expect {
        const char* name;
        bool isPublic;
        bool isStatic;
        bool serializable;
    };
    // Visibility alone does not decide: calls_ is non-public but marked Serialized, note is public
    // but marked NotSerialized, and the static field is not serialized although it is public.
    std::vector<Expect> expected = {{"rate", true, false, true},
                                    {"calls_", false, false, true},
                                    {"note", true, false, false},
                                    {"instances", true, true, false}};
    // Holds the class's own four fields, without count from the base. The assert also guards the
    // indexing below.
    ASSERT_EQ(ads.fields().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const FieldInfo& f = ads.fields()[i];
        EXPECT_EQ(f.name(), expected[i].name);
        EXPECT_EQ(f.isPublic(), expected[i].isPublic) << f.name();
        EXPECT_EQ(f.isStatic(), expected[i].isStatic) << f.name();
        EXPECT_EQ(f.isSerializable(), expected[i].serializable) << f.name();
    }
    EXPECT_EQ(ads.fields()[0].type().kind, TypeKind::Float);
    EXPECT_EQ(ads.fields()[0].GetAttribute<Alias>()->name, "r");
    EXPECT_EQ(ads.fields()[1].GetAttribute<Alias>(), nullptr);

    // Bases first, and a base's field is reached through the pointer adjustment.
    std::vector<std::string> all;
    // Four own fields plus the inherited count make five, with the base's field in front.
    for (const FieldInfo* f : reg.AllFields(ads))
        all.push_back(f->name());
    EXPECT_EQ(all, (std::vector<std::string>{"count", "rate", "calls_", "note", "instances"}));
    std::vector<std::string> derivedFirst;
    for (const FieldInfo* f : reg.AllFields(ads, TypeRegistry::FieldOrder::DerivedFirst))
        derivedFirst.push_back(f->name());
    EXPECT_EQ(derivedFirst.front(), "rate");
    EXPECT_EQ(derivedFirst.back(), "count");

    AdService object;
    object.count = 41;
    const FieldInfo* count = reg.AllFields(ads).front();
    // Takes the address of the whole AdService, although count belongs to Counter. The registry
    // has to add the base's offset, and the caller must cast the result to the field's exact type.
    EXPECT_EQ(*static_cast<int*>(reg.FieldAddress(ads, &object, *count)), 41);
    *static_cast<float*>(reg.FieldAddress(ads, &object, ads.fields()[0])) = 2.5f;
    EXPECT_EQ(object.rate, 2.5f);
    *static_cast<int*>(reg.FieldAddress(ads, &object, ads.fields()[3])) = 9;
    // For a static field the result is the shared variable and not a place inside the object. The
    // 9 stays there after this test.
    EXPECT_EQ(AdService::instances, 9);
}

TEST_F(TypeRegistryTest, AttributesAreKeptWithoutMeaning) {
    const RequiredServices* none = reg.Find<AdService>()->GetAttribute<RequiredServices>();
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->names.empty());
    // No such attribute gives null, so callers must check before they read names.
    EXPECT_EQ(reg.Find<Alien>()->GetAttribute<RequiredServices>(), nullptr);
    EXPECT_EQ(reg.Find<Mover>()->GetAttribute<RequiredServices>()->names,
              std::vector<std::string>{"Velmora.IService"});
    const ServiceKey* key = reg.Find<IService>()->GetAttribute<ServiceKey>();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->key, "svc");
    EXPECT_TRUE(key->isDefault);
}

TEST_F(TypeRegistryTest, RegistrationMistakesThrow) {
    // Not registered anywhere, so the first two refusals below can come just from the name. The
    // third uses a free name and an already registered type.
    struct Other {
        int a = 0;
    };
    EXPECT_THROW(reg.Class<Other>("Test.Alien"), std::logic_error);    // name taken
    EXPECT_THROW(reg.Class<Other>("Old.AdService"), std::logic_error); // a former name
    EXPECT_THROW(reg.Class<Alien>("Test.Alien2"), std::logic_error);   // type taken
    // An empty registry, so that the field mistakes below cannot be confused with taken names or
    // types.
    TypeRegistry fresh;
    // Serialized alone says neither Public nor NonPublic and is refused; AdService's calls_ pairs
    // it with NonPublic and is accepted.
    EXPECT_THROW(fresh.Class<Other>("T.Other").Field("a", &Other::a, FieldFlags::Serialized),
                 std::logic_error);
    EXPECT_THROW(
        fresh.Class<Counter>("T.Counter").Field("count", &Counter::count).Field("count", &Counter::count),
        std::logic_error);
}

enum class Boost { Null = -1, Income = 0, Speed = 1 };
// One byte wide, unlike the default int of Boost, so writing a value through the registry has to
// respect the enum's size.
enum class Mask : uint8_t { None = 0, A = 1, B = 2, C = 4 };

TEST(TypeRegistryEnumTest, EnumsKnowNamesValuesAndFlags) {
    TypeRegistry reg;
    reg.Enum<Boost>("Game.EBoostType")
        .Value("Null", Boost::Null)
        .Value("Income", Boost::Income)
        .Value("Speed", Boost::Speed);
    // Flags makes combinations of the registered values count as defined.
    reg.Enum<Mask>("Game.Mask").Value("A", Mask::A).Value("B", Mask::B).Value("C", Mask::C).Flags();
    const EnumInfo& boost = *reg.FindEnum(typeid(Boost));
    EXPECT_EQ(reg.FindEnum("Game.EBoostType"), &boost);
    EXPECT_EQ(*boost.NameOf(-1), "Null");
    EXPECT_EQ(boost.ValueOf("Speed"), 1);
    // The registered values are -1, 0 and 1, and without Flags nothing else is defined.
    EXPECT_FALSE(boost.IsDefined(2));
    const EnumInfo& mask = *reg.FindEnum(typeid(Mask));
    // 1 | 4 is 5, which has no name of its own but is made up of A and C. 8 contains a bit that no
    // registered value has.
    EXPECT_TRUE(mask.IsDefined(1 | 4));
    EXPECT_FALSE(mask.IsDefined(8));
    EXPECT_EQ(Describe<Mask>().kind, TypeKind::Enum);
    Mask m = Mask::None;
    // Writes through the enum's address. 6 is B and C together (2 + 4), a combination that has no
    // enumerator.
    Describe<Mask>().setEnum(&m, 6);
    EXPECT_EQ(m, static_cast<Mask>(6));
}

} // namespace
