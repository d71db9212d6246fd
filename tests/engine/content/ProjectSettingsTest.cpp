/*
 * Checks that project-wide settings files take effect when a scene is loaded: layer names and
 * ignored collisions from the physics settings, and sprite sizes from the sprite table. Each test
 * writes its settings before the scene is loaded, because the loader reads them on the way. To try
 * another version of a settings file, a test rewrites it and configures the loader anew. Faulty
 * settings must fail the load with a message that names the file and field, and must leave no
 * partial effect.
 */
#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/content/ContentFixture.h"

using namespace Engine;
using namespace ContentTests;

namespace {

// The second pair names Items twice, which turns off collisions among the items themselves.
const char* kPhysics = R"({"type": "Engine.PhysicsSettings", "fields": {
  "layers": [{"layer": 8, "name": "Player"}, {"layer": 9, "name": "Items"}],
  "ignoreCollisions": [["Player", "Items"], ["Items", "Items"]]}})";

using ProjectSettingsTest = ContentFixture;

TEST_F(ProjectSettingsTest, ScenesAndPrefabsNameLayersOfThePhysicsSettings) {
    Write("assets/Settings/Physics.json", kPhysics);
    Write("prefabs/Coin.json", R"({"objects": [{"id": 1, "name": "Coin", "layer": "Items"}]})");
    Write("scenes/Bank.json", R"({"objects": [
      {"id": 1, "name": "Hero", "layer": "Player"}, {"id": 2, "prefab": "Coin"},
      {"id": 3, "name": "Wall", "layer": 3}, {"id": 4, "name": "Panel", "layer": "UI"}]})");
    loader().LoadScene("Bank");
    EXPECT_EQ(Named("Hero")->layer(), 8);
    EXPECT_EQ(Named("Coin")->layer(), 9);
    // A layer can also be given by number, even one that the settings do not name.
    EXPECT_EQ(Named("Wall")->layer(), 3);
    EXPECT_EQ(Named("Panel")->layer(), 5); // built-in names stay
    // Each layer is one bit, so the mask is 256 | 512 = 768.
    EXPECT_EQ(LayerMask::GetMask("Player", "Items"), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::LayerToName(9), "Items");
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    // The file lists the pair once, as Player and Items, yet it must hold in both orders.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 9));
    // Ignoring Player against Items says nothing about Player against Player.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 9));
}

TEST_F(ProjectSettingsTest, BadSettingsAndUnknownLayerNamesFailTheLoadNamingTheFile) {
    struct Case {
        const char* physics; // the fields of the settings, or null for the valid ones
        const char* scene;   // the objects of the scene
        const char* message;
    };
    // The first two rows keep the valid settings and fail in the scene. The others fail in the
    // settings, so their scene can stay an empty list. Layer 8 cannot be called UI because the
    // built-in layer 5 already has that name.
    const Case cases[] = {
        {nullptr, R"({"id": 1, "name": "Hero", "layer": "Plyer"})",
         "scenes/Bank.json: object 'Hero' (id 1): \"layer\": no layer is named \"Plyer\" (layer names are in "
         "assets/Settings/Physics.json)"},
        {nullptr, R"({"id": 1, "name": "Hero", "layer": 32})",
         "scenes/Bank.json: object 'Hero' (id 1): \"layer\" must be a layer name or an integer from 0 to 31"},
        {R"({"layers": [{"layer": 40, "name": "Far"}]})", "",
         "assets/Settings/Physics.json: field 'layers[0]': layer 40 is not from 0 to 31"},
        {R"({"layers": [{"layer": 8, "name": ""}]})", "",
         "assets/Settings/Physics.json: field 'layers[0]': a layer name cannot be empty"},
        {R"({"layers": [{"layer": 8, "name": "UI"}]})", "",
         "assets/Settings/Physics.json: field 'layers': layers 5 and 8 are both named 'UI'"},
        {R"({"layers": [{"layer": 8, "name": "Far"}], "ignoreCollisions": [["Far", "Ghost"]]})", "",
         "assets/Settings/Physics.json: field 'ignoreCollisions[0]': no layer is named 'Ghost'"},
        {R"({"ignoreCollisions": [["Default"]]})", "",
         "assets/Settings/Physics.json: field 'ignoreCollisions[0]': expected two layer names"},
        {R"({"layers": [{"layer": "8"}]})", "",
         "assets/Settings/Physics.json: field 'layers[0].layer': expected an integer, got \"8\""},
    };
    for (const Case& c : cases) {
        // The closing brace added here ends the outer object, so each row needs to supply only its
        // fields. Without a row of its own the complete valid text is written.
        Write("assets/Settings/Physics.json",
              c.physics ? std::string(R"({"type": "Engine.PhysicsSettings", "fields": )") + c.physics + "}"
                        : kPhysics);
        Write("scenes/Bank.json", std::string(R"({"objects": [)") + c.scene + "]}");
        loader().Configure(reg, dir.path()); // a fresh loader, so the settings are read again
        try {
            loader().LoadScene("Bank");
            ADD_FAILURE() << "loaded: " << c.message;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.what(), std::string(c.message));
        }
        // The row with Ghost matters most here: its layer Far is valid by itself, and only the
        // later collision pair is wrong. The name must still be unknown afterwards, so the
        // settings have to be checked as a whole before they are applied.
        EXPECT_EQ(LayerMask::NameToLayer("Far"), -1); // nothing of refused settings is applied
    }
}

TEST_F(ProjectSettingsTest, ImagesTakeTheNativeSizeOfNamedSpritesFromTheSpriteTable) {
    Write("assets/Settings/Sprites.json",
          R"({"type": "Engine.SpriteTable", "fields": {"sizes": {"coin": [64, 32], "icon": [10, 20]}}})");
    // The size of 5 by 5 and the anchors stretched from 0 to 1 both differ from what the native
    // size should leave, so the checks below cannot pass by accident.
    Write("scenes/Bank.json", R"({"objects": [
      {"id": 1, "name": "Coin", "transform": {"type": "Engine.RectTransform", "fields": {"sizeDelta": [5, 5],
       "anchorMin": [0, 0], "anchorMax": [1, 1]}}, "components": [{"type": "Engine.Image", "fields": {"sprite": "coin"}}]}]})");
    loader().LoadScene("Bank");
    Image& image = *Named("Coin")->GetComponent<Image>();
    // The cast relies on the scene giving this object an Engine.RectTransform as its transform.
    auto& rect = static_cast<RectTransform&>(image.transform());
    image.SetNativeSize();
    EXPECT_EQ(rect.sizeDelta(), Vector2(64, 32));
    EXPECT_EQ(rect.anchorMax(), rect.anchorMin());

    // A sprite set in code by name takes its size from the table too; a size the handle knows wins,
    // and an unknown sprite changes nothing.
    image.SetSprite(Sprite("icon"));
    image.SetNativeSize();
    EXPECT_EQ(rect.sizeDelta(), Vector2(10, 20));
    // The table says 10 by 20 for this name, so a result of 3 by 4 can come only from the handle.
    image.SetSprite(Sprite("icon", {3, 4}));
    image.SetNativeSize();
    EXPECT_EQ(rect.sizeDelta(), Vector2(3, 4));
    image.SetSprite(Sprite("unknown"));
    image.SetNativeSize();
    EXPECT_EQ(rect.sizeDelta(), Vector2(3, 4));

    // Each text breaks one direction only: zero in the first, a negative number in the second. A
    // check of just one side, or one that let zero pass, would miss a case.
    for (const char* size : {"[0, 10]", "[10, -1]"}) {
        Write("assets/Settings/Sprites.json",
              std::string(R"({"type": "Engine.SpriteTable", "fields": {"sizes": {"coin": )") + size + "}}}");
        // Without this the loader would keep the sprite table it read before, and the faulty file
        // would go unnoticed.
        loader().Configure(reg, dir.path());
        try {
            loader().LoadScene("Bank");
            ADD_FAILURE() << size;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.what(),
                      std::string("assets/Settings/Sprites.json: field 'sizes.coin': a sprite size is "
                                  "positive in both directions"));
        }
    }
}

} // namespace
