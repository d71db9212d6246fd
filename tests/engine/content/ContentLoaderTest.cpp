/*
 * Runs the content loader on small JSON files: scenes, prefabs, single assets, folders of assets
 * and input it must refuse. SetUp writes an item and a prefab that refer to each other; the tests
 * add files of their own, load them and compare addresses to tell a shared object from a copy. The
 * construction count, the loader's cache counts and the hook counters show work done twice or left
 * behind after a failure.
 */
#include "engine/content/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/reflection/JsonFields.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/testkit/LogCapture.h"

#include <cmath>

using namespace Engine;
using namespace ContentTests;

namespace {

// An asset and a prefab that name each other, the prefab referring to its own root by id.
const char* kMoney = R"({"type": "Test.Item", "fields": {"price": 5, "pile": {"prefab": "Pile"}}})";
// The buddy field refers to a component but is given an object's id; it resolves to the Mover on
// that object. Ids count within one file, so id 1 here does not clash with id 1 in a scene.
const char* kPile = R"({"objects": [
  {"id": 1, "name": "Pile", "components": [
    {"type": "Test.Mover", "fields": {"item": "items/Money", "buddy": {"id": 1}, "speed": 2}}]}]})";

class ContentLoaderTest : public ContentFixture {
protected:
    // Runs after the fixture's constructor has configured the loader. That order works because
    // files are read when something is loaded, not when the directory is set.
    void SetUp() override {
        Write("assets/items/Money.json", kMoney);
        Write("prefabs/Pile.json", kPile);
    }
};

TEST_F(ContentLoaderTest, LoadsASceneWithReferencesPrefabInstancesAndAssets) {
    // The player refers to ids 3 and 4 before they appear, one of them an instance of a prefab.
    // For the customer, the components entry does not describe a new Mover from scratch: it
    // changes the speed of the one the prefab brings and leaves its item and buddy alone.
    Write("scenes/Bank.json", R"({"objects": [
      {"id": 1, "name": "Bank"},
      {"id": 2, "name": "Player", "parent": 1, "tag": "Player", "layer": 8,
       "transform": {"position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2]},
       "components": [{"type": "Test.Mover", "fields": {
         "speed": 3.5, "target": {"id": 3}, "buddy": {"id": 4}, "item": "items/Money", "sprite": "hero",
         "waypoints": [{"id": 3}, {"id": 1}]}}]},
      {"id": 3, "name": "Door", "parent": 1, "active": false},
      {"id": 4, "name": "Customer", "prefab": "Pile", "parent": 1, "transform": {"position": [5, 0, 0]},
       "components": [{"type": "Test.Mover", "fields": {"speed": 9}}]},
      {"id": 5, "name": "Spawner", "components": [{"type": "Test.Spawner", "enabled": false,
       "fields": {"prefab": {"prefab": "Pile"}, "moverPrefab": {"prefab": "Pile"}}}]}
    ]})");
    Scene& scene = loader().LoadScene("Bank");
    EXPECT_EQ(&scene, &tw.world().activeScene());
    EXPECT_EQ(scene.name(), "Bank");
    EXPECT_EQ(scene.path(), "scenes/Bank.json");
    // The roots are Bank and Spawner; the other three objects are children of Bank.
    ASSERT_EQ(scene.GetRootGameObjects().size(), 2u);
    GameObject& bank = *scene.GetRootGameObjects()[0];
    EXPECT_EQ(bank.name(), "Bank");
    ASSERT_EQ(bank.transform().childCount(), 3);

    GameObject& player = *Named("Player");
    GameObject& door = *Named("Door");
    GameObject& customer = *Named("Customer");
    EXPECT_EQ(player.parentObject(), &bank);
    EXPECT_EQ(player.tag(), "Player");
    EXPECT_EQ(player.layer(), 8);
    EXPECT_EQ(player.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(player.transform().localScale(), Vector3(2, 2, 2));
    // Compared with a tolerance, since the angle is read back from a rotation and need not return
    // as exactly 90.
    EXPECT_NEAR(player.transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_FALSE(door.activeSelf());

    Mover& mover = *player.GetComponent<Mover>();
    Mover& customerMover = *customer.GetComponent<Mover>();
    Item& money = loader().LoadAsset<Item>("items/Money");
    EXPECT_EQ(mover.speed, 3.5f);
    EXPECT_EQ(mover.target.Get(), &door); // the loaded object, not a staging one
    EXPECT_EQ(mover.buddy.Get(), &customerMover);
    EXPECT_EQ(mover.item.Get(), &money);
    EXPECT_EQ(mover.sprite.name, "hero");
    ASSERT_EQ(mover.waypoints.size(), 2u);
    EXPECT_EQ(mover.waypoints[0].Get(), &door.transform());
    EXPECT_EQ(mover.waypoints[1].Get(), &bank.transform());
    EXPECT_EQ(&mover.target->scene(), &scene);

    // The instance: the override applied, its own root reference points at itself.
    EXPECT_EQ(customerMover.speed, 9.f);
    EXPECT_EQ(customerMover.buddy.Get(), &customerMover);
    EXPECT_EQ(customerMover.item.Get(), &money);
    EXPECT_EQ(customer.transform().localPosition(), Vector3(5, 0, 0));

    // References to the prefab itself go to the template; the asset names it too.
    GameObject& pile = loader().Prefab("Pile");
    // Inside a field, the prefab key names the template itself; at object level, as for the
    // customer, the same key makes an instance.
    Spawner& spawner = *Named("Spawner")->GetComponent<Spawner>();
    EXPECT_FALSE(spawner.enabled());
    EXPECT_EQ(spawner.prefab.Get(), &pile);
    EXPECT_EQ(spawner.moverPrefab.Get(), pile.GetComponent<Mover>());
    EXPECT_EQ(money.pile.Get(), &pile);
    EXPECT_EQ(money.price, 5);
    // Money is reached from the player and from the prefab, which Money itself names. A single
    // construction shows that the circle closes on the item already being loaded.
    EXPECT_EQ(Item::made, 1);

    // Hooks ran once on the loaded objects, after their fields were set; never on the template.
    EXPECT_EQ(mover.awakes, 1);
    EXPECT_EQ(mover.speedAtAwake, 3.5f);
    EXPECT_TRUE(mover.targetAtAwake);
    // No frame has been stepped here, so LoadScene has run Start by the time it returns. After
    // Instantiate, by contrast, Start waits for the next frame.
    EXPECT_EQ(mover.starts, 1);
    EXPECT_EQ(pile.GetComponent<Mover>()->awakes, 0);
    // Five objects as in the file; the prefab's template is not counted as part of the scene.
    EXPECT_EQ(scene.ObjectCount(), 5u);
}

// Asked from a hook, the load waits for the frame's end; a file that does not load is logged then.
TEST_F(ContentLoaderTest, ASceneAskedForDuringAFrameLoadsAtItsEnd) {
    Write("scenes/Good.json", R"({"objects": [{"id": 1, "name": "Keeper"}]})");
    // Calls LoadScene from inside Update, once for each name the test puts in scene, and notes
    // what it could see straight after the call.
    struct Asks : Component {
        std::string scene;
        std::string seen;
        void Update() override {
            if (scene.empty()) return;
            // During a frame this returns the scene that is still active, not the one asked for,
            // so a caller must not expect the new objects in it.
            Scene& returned = ContentLoader::Of(World::Current()).LoadScene(scene);
            seen = returned.name() + " " + gameObject().name();
            // Cleared so that the next frame does not ask again.
            scene.clear();
        }
    };
    Testkit::LogCapture log;
    auto& asks = tw.Create("asker").AddComponent<Asks>();
    // Keeps the component alive when the scene changes; without it the test would read seen from a
    // destroyed object.
    DontDestroyOnLoad(asks.gameObject());
    asks.scene = "Missing";
    // The failed load does not throw out of the step, as there is no caller left to catch it; it
    // shows only in the log.
    tw.StepFrames(1);
    EXPECT_TRUE(log.Contains("Scene 'Missing' did not load: scenes/Missing.json: cannot read the file"));
    asks.scene = "Good";
    tw.StepFrames(1);
    // Untitled is the scene from before the load, which also shows that the missing scene replaced
    // nothing.
    EXPECT_EQ(asks.seen, "Untitled asker");
    EXPECT_EQ(tw.world().activeScene().name(), "Good");
    EXPECT_NE(Named("Keeper"), nullptr);
}

// Loads one bad scene after another and compares the error text, which has to lead from the file
// through the object and component to the field. A good scene is loaded first so that each failure
// can be shown to leave it in place.
TEST_F(ContentLoaderTest, RefusesBadFilesNamingFileObjectAndField) {
    Write("scenes/Good.json", R"({"objects": [{"id": 1, "name": "Keeper"}]})");
    // Not broken JSON but a wrong value: price is an integer. One of the cases below refers to
    // this asset from a scene.
    Write("assets/items/Bad.json", R"({"type": "Test.Item", "fields": {"price": "x"}})");
    loader().LoadScene("Good");

    struct Case {
        const char* scene;
        const char* message; // the whole message, or its start when it ends in "..."
    };
    // An object without a name is reported as 'GameObject', or under its prefab's name, as with
    // 'Ghost'. In the last entry object 1 hangs below 2, while 2 and 3 hang below each other; the
    // error names 2, because 1 leads into the loop but is not part of it.
    std::vector<Case> cases = {
        {R"({"objects": [{"id": 3, "name": "Player", "components": [{"type": "Test.Nope"}]}]})",
         "scenes/Bad.json: object 'Player' (id 3): component 'Test.Nope': no type named 'Test.Nope' is "
         "registered"},
        {R"({"objects": [{"id": 3, "name": "Player", "components": [{"type": "Test.Mover", "fields": {"speed": "fast"}}]}]})",
         "scenes/Bad.json: object 'Player' (id 3): component 'Test.Mover': field 'speed': expected a number, "
         "got \"fast\""},
        {R"({"objects": [{"id": 3, "name": "Player", "components": [{"type": "Test.Mover", "fields": {"target": {"id": 9}}}]}]})",
         "scenes/Bad.json: object 'Player' (id 3): component 'Test.Mover': field 'target': no object with id "
         "9"},
        {R"({"objects": [{"id": 3, "name": "Player", "components": [{"type": "Test.Mover", "fields": {"sped": 1}}]}]})",
         "scenes/Bad.json: object 'Player' (id 3): component 'Test.Mover': field 'sped': 'Test.Mover' has no "
         "such field"},
        {R"({"objects": [{"id": 3, "name": "Player", "components": [{"type": "Test.Mover", "fields": {"buddy": {"id": 4}}}]},
                         {"id": 4, "name": "Plain"}]})",
         "scenes/Bad.json: object 'Player' (id 3): component 'Test.Mover': field 'buddy': object 'Plain' (id "
         "4) has no 'Test.Mover'"},
        {R"({"objects": [{"id": 3, "name": "Player", "components": [{"type": "Test.Mover", "fields": {"item": "items/Bad"}}]}]})",
         "scenes/Bad.json: object 'Player' (id 3): component 'Test.Mover': field 'item': "
         "assets/items/Bad.json: field 'price': expected an integer, got \"x\""},
        {R"({"objects": [{"id": 3, "name": "Player", "parent": 7}]})",
         "scenes/Bad.json: object 'Player' (id 3): parent 7: no object with that id"},
        {R"({"objects": [{"id": 1, "parent": 2}, {"id": 2, "parent": 1}]})",
         "scenes/Bad.json: object 'GameObject' (id 1): its parent chain leads back to itself"},
        {R"({"objects": [{"id": 3, "prefab": "Ghost"}]})",
         "scenes/Bad.json: object 'Ghost' (id 3): prefab 'Ghost': prefabs/Ghost.json: cannot read the file"},
        {R"({"objects": [{"id": 3}, {"id": 3}]})",
         "scenes/Bad.json: object 'GameObject' (id 3): id 3 is used twice"},
        {R"({"objects": [{"id": 3, "nmae": "x"}]})",
         "scenes/Bad.json: object 'GameObject' (id 3): unknown key 'nmae'"},
        {R"({"objects": [)", "scenes/Bad.json: malformed JSON: ..."},
        {R"({"objects": [{"id": 1, "parent": 2}, {"id": 2, "parent": 3}, {"id": 3, "parent": 2}]})",
         "scenes/Bad.json: object 'GameObject' (id 2): its parent chain leads back to itself"},
    };
    // Deep values: refused while reading (they crashed the reader), and quoted without writing them out.
    auto nested = [](int depth) {
        // Puts the given number of nested empty arrays where a number belongs.
        return R"({"objects": [{"id": 3, "name": "Player", "components": [{"type": "Test.Mover", "fields": {"speed": )" +
               std::string(depth, '[') + std::string(depth, ']') + "}}]}]}";
    };
    // Six levels surround the value: three objects and two arrays down to the component, then its
    // fields object. So 250 brackets make 256 levels, the deepest still read, and that case fails
    // on the field's type; 60000 fails on the depth itself.
    const std::string deep = nested(60000), deepest = nested(250);
    // The cases store plain pointers into these strings, so the strings need to be named variables
    // that live until the loop is done.
    cases.push_back({deep.c_str(), "scenes/Bad.json: JSON nesting is deeper than 256 levels"});
    const std::string quoted =
        "scenes/Bad.json: object 'Player' (id 3): component 'Test.Mover': field 'speed': "
        "expected a number, got " +
        std::string(57, '[') + "...";
    cases.push_back({deepest.c_str(), quoted.c_str()});
    for (const Case& c : cases) {
        // Each case overwrites the same file, so the loader has to read it anew on every pass.
        Write("scenes/Bad.json", c.scene);
        std::string expected = c.message;
        try {
            loader().LoadScene("Bad");
            ADD_FAILURE() << "loaded: " << c.scene;
        } catch (const ContentError& e) {
            std::string what = e.what();
            // An expected text that ends in three dots is matched by its start: the dots are cut
            // off and the message must begin with the rest. This leaves the JSON parser's own
            // wording open. The size check keeps a text of dots alone from matching everything.
            if (expected.size() > 3 && expected.ends_with("...")) {
                EXPECT_TRUE(what.starts_with(expected.substr(0, expected.size() - 3))) << what;
            } else {
                EXPECT_EQ(what, expected);
            }
            // Names the scene that was asked for even when the fault is in an asset or prefab it
            // pulls in; that second file appears in the message only.
            EXPECT_EQ(e.file(), "scenes/Bad.json");
        }
        // A refused scene loads nothing: the scene before stays, and nothing it touched is cached.
        EXPECT_EQ(tw.world().activeScene().name(), "Good");
        EXPECT_NE(Named("Keeper"), nullptr);
        // Zero is the right count because the Good scene uses no assets or prefabs, so anything
        // cached here would come from the refused one.
        EXPECT_EQ(loader().LoadedAssetCount(), 0u) << c.scene;
        EXPECT_EQ(loader().LoadedPrefabCount(), 0u) << c.scene;
    }
}

TEST_F(ContentLoaderTest, PrefabTemplatesRunNoHooksAndCopiesRunThem) {
    GameObject& pile = loader().Prefab("Pile");
    // Paths are normalised before the lookup, so both spellings share one template.
    EXPECT_EQ(&loader().Prefab("./Pile"), &pile);
    EXPECT_EQ(loader().LoadedPrefabCount(), 1u);
    // The template's own flag is on while it counts as inactive in its hierarchy. That keeps hooks
    // from running and Find from seeing it, yet a copy placed in a scene is active at once.
    EXPECT_FALSE(pile.activeInHierarchy());
    EXPECT_TRUE(pile.activeSelf());
    EXPECT_EQ(GameObject::Find("Pile"), nullptr);
    Mover& original = *pile.GetComponent<Mover>();

    GameObject& copy = Instantiate(pile);
    EXPECT_EQ(&copy.scene(), &tw.world().activeScene());
    EXPECT_EQ(copy.name(), "Pile(Clone)");
    EXPECT_TRUE(copy.activeInHierarchy());
    Mover& mover = *copy.GetComponent<Mover>();
    // Awake has run by the time Instantiate returns, with the fields already copied; Start follows
    // in the next frame.
    EXPECT_EQ(mover.awakes, 1);
    EXPECT_EQ(mover.speedAtAwake, 2.f);
    // A reference within the copied object is moved over to the copy, while the item below, an
    // asset, stays shared with the template.
    EXPECT_EQ(mover.buddy.Get(), &mover);
    EXPECT_EQ(mover.item.Get(), original.item.Get());
    EXPECT_EQ(mover.starts, 0);
    tw.StepFrames(1);
    EXPECT_EQ(mover.starts, 1);
    EXPECT_EQ(original.awakes + original.starts, 0);

    // A template that code destroyed is loaded again, not handed out dead.
    Destroy(pile);
    // The template is gone only after the frame ends. From here on pile and original refer to a
    // destroyed object and must not be used.
    tw.StepFrames(1);
    GameObject& again = loader().Prefab("Pile");
    EXPECT_TRUE(again.IsAlive());
    EXPECT_NE(again.GetComponent<Mover>(), nullptr);
}

TEST_F(ContentLoaderTest, AssetsLoadOncePerPathAndRecordsNameThemByPath) {
    Item& money = loader().LoadAsset<Item>("items/Money");
    // The doubled slash is dropped, so this is the same cache entry and no second item is built.
    EXPECT_EQ(&loader().LoadAsset("items//Money"), &money);
    EXPECT_EQ(Item::made, 1);
    EXPECT_EQ(money.name(), "Money");
    EXPECT_EQ(money.assetPath(), "items/Money");
    // Money is cached and valid, but asking for it as another type is an error and not a null
    // result.
    EXPECT_THROW(loader().LoadAsset<Boost>("items/Money"), ContentError);
    // Refuses paths that leave the assets folder, are absolute or are empty. The third starts
    // inside but climbs two levels after going down one, which ends outside.
    for (const char* path : {"../escape", "/etc/passwd", "items/../../x", ""})
        EXPECT_THROW(loader().LoadAsset(path), ContentError) << path;

    // A record carrying asset references writes their paths and reads them back through the loader
    // of the current world.
    struct Bag {
        std::vector<Ref<Item>> stack;
    };
    // Registered for this test alone; the JSON functions find it through options.registry.
    reg.Class<Bag>("Test.Bag").Field("stack", &Bag::stack);
    Bag bag;
    bag.stack = {Ref<Item>(money), Ref<Item>(money)};
    JsonFieldsOptions options;
    options.registry = &reg;
    EXPECT_EQ(ToJsonText(bag, options), R"({"stack":["items/Money","items/Money"]})");
    Bag back;
    // The first path is good and the second names no file. The one error leaves the whole list as
    // it was, so back.stack stays empty and is not half filled.
    JsonReadResult result = FromJsonOverwrite(R"({"stack":["items/Money","items/Gone"]})", back, options);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("assets/items/Gone.json: cannot read the file"), std::string::npos)
        << result.errors[0];
    EXPECT_TRUE(back.stack.empty());
    ASSERT_TRUE(FromJsonOverwrite(R"({"stack":["items/Money"]})", back, options).ok());
    EXPECT_EQ(back.stack.at(0).Get(), &money);
    // Reading the path back found the item already loaded.
    EXPECT_EQ(Item::made, 1);
}

// Covers which files a folder load takes in, their order, their identity across calls and what
// happens when one of them is bad.
TEST_F(ContentLoaderTest, FoldersOfAssetsLoadSortedByPathEachOnce) {
    const char* item = R"({"type": "Test.Item", "fields": {"price": 1}})";
    for (const char* path : {"items/b.json", "items/a.json", "items/sub/c.json", "other/d.json"})
        Write(std::string("assets/") + path, item);
    Write("assets/items/boost.json", R"({"type": "Test.Boost"})");
    Write("assets/items/notes.txt", "not an asset");
    // Loaded before its folder, so the folder load has to return this object and not build
    // another.
    Item& money = loader().LoadAsset<Item>("items/Money");

    auto paths = [](const auto& assets) {
        std::vector<std::string> out;
        for (const ScriptableObject* a : assets)
            out.push_back(a->assetPath());
        return out;
    };
    const std::vector<Item*> items = loader().LoadAssets<Item>("items");
    // Order goes by character code, so the capital M comes before a. Subfolders are included,
    // notes.txt is passed over, and boost is left out because it is not an Item.
    EXPECT_EQ(paths(items), (std::vector<std::string>{"items/Money", "items/a", "items/b", "items/sub/c"}));
    EXPECT_EQ(items[0], &money);
    // Without a type, boost appears as well; the path is normalised here too.
    EXPECT_EQ(paths(loader().LoadAssets("./items/")),
              (std::vector<std::string>{"items/Money", "items/a", "items/b", "items/boost", "items/sub/c"}));
    // The lists hold pointers, so equality means the same objects and not just equal contents.
    EXPECT_EQ(loader().LoadAssets<Item>("items"), items);
    EXPECT_EQ(&loader().LoadAsset("items/sub/c"), items[3]);
    // Money, a, b and c. The item in the folder named other has not been asked for and so is not
    // built.
    EXPECT_EQ(Item::made, 4);
    // The folder holds only an Item, and a filter that matches nothing gives an empty list without
    // an error.
    EXPECT_EQ(loader().LoadAssets<Boost>("items/sub").size(), 0u);

    {
        Testkit::LogCapture log;
        // A folder that is absent gives an empty list and a log line, while the paths below, which
        // are not allowed at all, throw.
        EXPECT_TRUE(loader().LoadAssets("missing").empty());
        EXPECT_TRUE(log.Contains("LoadAssets: no folder assets/missing"))
            << testing::PrintToString(log.lines());
    }
    for (const char* path : {"../scenes", "/etc", ""})
        EXPECT_THROW(loader().LoadAssets(path), ContentError) << path;

    // One bad file fails the call and keeps none of the folder's new assets.
    Write("assets/other/e.json", R"({"type": "Test.Item", "fields": {"price": "x"}})");
    // The good d.json lies in the same folder as the bad e.json. The count has to be the same
    // afterwards: d is not kept, and the assets loaded earlier are not dropped.
    const size_t before = loader().LoadedAssetCount();
    try {
        loader().LoadAssets("other");
        ADD_FAILURE() << "loaded a folder with a bad file";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "assets/other/e.json") << e.what();
    }
    EXPECT_EQ(loader().LoadedAssetCount(), before);
}

} // namespace
