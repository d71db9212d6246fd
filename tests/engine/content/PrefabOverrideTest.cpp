/*
 * Writes prefab and scene files as JSON, loads them and checks how overrides and references reach
 * objects inside prefab instances. Customer nests an instance of Bag, so a value can be set at
 * three levels: the coin's speed is 1 in Bag, 4 through Customer's override and 9 through the
 * scene's. The first test follows these layers through two instances, the templates and a runtime
 * copy. The second feeds faulty descriptions to the loader and compares the complete error text.
 */
#include "engine/content/Instantiate.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/ContentFixture.h"

using namespace Engine;
using namespace ContentTests;

namespace {

// A customer whose hand holds a bag, itself a prefab instance with its own override; the root's buddy
// is an object inside that nested instance.
const char* kBag = R"({"objects": [
  {"id": 1, "name": "Bag"},
  {"id": 2, "name": "Coin", "parent": 1, "components": [{"type": "Test.Mover", "fields": {"speed": 1}}]}]})";
// Id 5 is the nested bag under Hand, so from the root its coin is reached as Body/Hand/Bag/Coin,
// whereas the buddy field names it by id 5 and a path that starts below the bag. The two children
// named Twin exist to make a path ambiguous.
const char* kCustomer = R"({"objects": [
  {"id": 1, "name": "Customer", "components": [{"type": "Test.Mover", "fields": {"buddy": {"id": 5, "path": "Coin"}}}]},
  {"id": 2, "name": "Body", "parent": 1},
  {"id": 3, "name": "Hand", "parent": 2, "components": [{"type": "Test.Mover", "fields": {"speed": 2}}]},
  {"id": 4, "name": "Label", "parent": 1},
  {"id": 5, "prefab": "Bag", "parent": 3, "overrides": [
    {"path": "Coin", "components": [{"type": "Test.Mover", "fields": {"speed": 4}}]}]},
  {"id": 6, "name": "Twin", "parent": 1},
  {"id": 7, "name": "Twin", "parent": 1}]})";

class PrefabOverrideTest : public ContentFixture {
protected:
    void SetUp() override {
        Write("prefabs/Bag.json", kBag);
        Write("prefabs/Customer.json", kCustomer);
    }
    // The path starts below root and leaves out root's own name. The result is a reference, so
    // callers can read fields or compare its address with a stored reference.
    static Mover& MoverAt(GameObject& root, const char* path) {
        Transform* t = root.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t->GetComponent<Mover>();
    }
};

TEST_F(PrefabOverrideTest, ScenesOverrideAndReferenceObjectsInsideInstances) {
    // Ids inside an override are those of the scene file: Hand's target with id 2 is Door,
    // although id 2 in Customer is Body. Alice and Door refer to each other, so references can be
    // settled only once both exist. The override finds its object by the prefab's name, Label,
    // while Door's waypoint uses the new name, Caption.
    Write("scenes/Bank.json", R"({"objects": [
      {"id": 1, "prefab": "Customer", "name": "Alice", "overrides": [
        {"path": "Body/Hand", "tag": "Hand", "active": false, "transform": {"position": [1, 2, 3]},
         "components": [{"type": "Test.Mover", "fields": {"speed": 7, "target": {"id": 2}}}]},
        {"path": "Body/Hand/Bag/Coin", "components": [{"type": "Test.Mover", "fields": {"speed": 9}}]},
        {"path": "Label", "name": "Caption", "components": [{"type": "Test.Spawner"}]}]},
      {"id": 2, "name": "Door", "components": [{"type": "Test.Mover", "fields": {
        "target": {"id": 1, "path": "Body/Hand"}, "buddy": {"id": 1, "path": "Body/Hand/Bag/Coin"},
        "waypoints": [{"id": 1, "path": "Caption"}]}}]},
      {"id": 3, "prefab": "Customer", "name": "Bob"}]})");
    Scene& scene = loader().LoadScene("Bank");
    GameObject& alice = *Named("Alice");
    GameObject& bob = *Named("Bob");
    GameObject& door = *Named("Door");
    Mover& hand = MoverAt(alice, "Body/Hand");
    Mover& coin = MoverAt(alice, "Body/Hand/Bag/Coin");

    EXPECT_EQ(hand.speed, 7.f);
    EXPECT_EQ(hand.target.Get(), &door);
    EXPECT_EQ(hand.gameObject().tag(), "Hand");
    EXPECT_FALSE(hand.gameObject().activeSelf());
    EXPECT_EQ(hand.awakes, 0); // hidden by the override before any hook ran
    EXPECT_EQ(hand.transform().localPosition(), Vector3(1, 2, 3));
    // The outermost layer wins: 9 from the scene over 4 from Customer over 1 from Bag.
    EXPECT_EQ(coin.speed, 9.f);
    ASSERT_NE(alice.transform().Find("Caption"), nullptr);
    // Label has no components in the prefab, so an override that names a type the object lacks
    // adds it.
    EXPECT_NE(alice.transform().Find("Caption")->GetComponent<Spawner>(), nullptr);

    // References from elsewhere reach the loaded copies inside the instance.
    Mover& doorMover = *door.GetComponent<Mover>();
    EXPECT_EQ(doorMover.target.Get(), &hand.gameObject());
    EXPECT_EQ(doorMover.buddy.Get(), &coin);
    ASSERT_EQ(doorMover.waypoints.size(), 1u);
    EXPECT_EQ(doorMover.waypoints[0].Get(), alice.transform().Find("Caption"));
    // The target must be the object in the loaded scene, not its counterpart in the prefab
    // template.
    EXPECT_EQ(&doorMover.target->scene(), &scene);
    // The prefab's own reference into its nested instance follows each copy.
    EXPECT_EQ(alice.GetComponent<Mover>()->buddy.Get(), &coin);

    // Overrides touch one instance only: the other and the template keep the prefab's values, and
    // the prefab file's override of its nested bag holds where the scene does not override it.
    EXPECT_EQ(MoverAt(bob, "Body/Hand").speed, 2.f);
    // Bob has no overrides, so he shows what Customer alone yields: 4 for the coin, from its
    // override of the bag.
    EXPECT_EQ(MoverAt(bob, "Body/Hand/Bag/Coin").speed, 4.f);
    EXPECT_NE(bob.transform().Find("Label"), nullptr);
    GameObject& customer = loader().Prefab("Customer");
    EXPECT_EQ(MoverAt(customer, "Body/Hand").speed, 2.f);
    EXPECT_EQ(MoverAt(customer, "Body/Hand/Bag/Coin").speed, 4.f);
    // The Bag template itself still holds 1, so neither Customer's override nor the scene's wrote
    // through to it.
    EXPECT_EQ(MoverAt(loader().Prefab("Bag"), "Coin").speed, 1.f);

    // Copying a template at runtime follows the same rule as loading: the buddy points to the coin
    // of this copy, not to the template's.
    GameObject& copy = Instantiate(customer);
    EXPECT_EQ(copy.GetComponent<Mover>()->buddy.Get(), &MoverAt(copy, "Body/Hand/Bag/Coin"));
}

TEST_F(PrefabOverrideTest, BadPathsAndOverridesAreErrorsNamingThePath) {
    // The objects text is the inside of the scene's array and may hold several objects. The
    // message is the error without its file prefix, which the loop adds.
    struct Case {
        const char* objects;
        const char* message;
    };
    // An override is named by its index while its path is missing, malformed or does not lead to
    // exactly one object, and by the path once that is resolved. In the last three rows the fault
    // lies in a reference, so the message begins with the object and field holding it, even where
    // the path belongs to another object. Objects without a name are reported as GameObject, or by
    // the prefab's name if they are instances.
    const Case cases[] = {
        {R"({"id": 1, "prefab": "Customer", "overrides": [{"path": "Body/Hnd", "tag": "x"}]})",
         "object 'Customer' (id 1): overrides[0]: no object at 'Body/Hnd': 'Body' has no child 'Hnd'"},
        {R"({"id": 1, "prefab": "Customer", "overrides": [{"path": "Body/Hand", "components": [
            {"type": "Test.Mover", "fields": {"speed": "fast"}}]}]})",
         "object 'Customer' (id 1): path 'Body/Hand': component 'Test.Mover': field 'speed': expected a "
         "number, got \"fast\""},
        {R"({"id": 1, "prefab": "Customer", "overrides": [{"path": "Twin", "active": false}]})",
         "object 'Customer' (id 1): overrides[0]: 'Twin' names more than one object: 'Customer' has 2 "
         "children named 'Twin'"},
        {R"({"id": 1, "prefab": "Customer", "overrides": [{"path": "Body//Hand"}]})",
         "object 'Customer' (id 1): overrides[0]: 'Body//Hand' is not a path of child names (\"Body/Hand\")"},
        {R"({"id": 1, "prefab": "Customer", "overrides": [{"path": "Body", "nmae": "x"}]})",
         "object 'Customer' (id 1): path 'Body': unknown key 'nmae'"},
        {R"({"id": 1, "prefab": "Customer", "overrides": [{"tag": "x"}]})",
         "object 'Customer' (id 1): overrides[0]: \"path\" must name an object inside the instance"},
        {R"({"id": 1, "overrides": []})",
         "object 'GameObject' (id 1): \"overrides\" change objects inside a prefab instance"},
        {R"({"id": 1, "prefab": "Customer"}, {"id": 2, "components": [{"type": "Test.Mover", "fields": {
            "target": {"id": 1, "path": "Body/Foot"}}}]})",
         "object 'GameObject' (id 2): component 'Test.Mover': field 'target': object 'Customer' (id 1): no "
         "object at 'Body/Foot': 'Body' has no child 'Foot'"},
        {R"({"id": 1, "prefab": "Customer"}, {"id": 2, "components": [{"type": "Test.Mover", "fields": {
            "buddy": {"id": 1, "path": "Label"}}}]})",
         "object 'GameObject' (id 2): component 'Test.Mover': field 'buddy': object 'Customer' (id 1) at "
         "'Label' has no 'Test.Mover'"},
        {R"({"id": 1, "prefab": "Customer"}, {"id": 2, "components": [{"type": "Test.Mover", "fields": {
            "target": {"id": 1, "path": ""}}}]})",
         "object 'GameObject' (id 2): component 'Test.Mover': field 'target': \"path\" names an object under "
         "the one of \"id\" (\"Body/Hand\")"},
    };
    for (const Case& c : cases) {
        Write("scenes/Bad.json", std::string(R"({"objects": [)") + c.objects + "]}");
        try {
            loader().LoadScene("Bad");
            // Reached only if the load did not throw. The failure is recorded and the loop goes
            // on, so one run reports every row that is wrongly accepted.
            ADD_FAILURE() << "loaded: " << c.objects;
        } catch (const ContentError& e) {
            // The std::string on the right makes this a comparison of text; two plain char
            // pointers would be compared by address.
            EXPECT_EQ(e.what(), std::string("scenes/Bad.json: ") + c.message);
        }
    }
}

} // namespace
