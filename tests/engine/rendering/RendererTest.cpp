/*
 * Checks that a renderer's single material stands for the first entry of its material list, and
 * that the enabled switch and the list survive both loading from a scene file and cloning. The
 * first test drives a renderer through its setters alone. The second writes a JSON scene into a
 * temporary folder, hands that folder to the world's content loader, then finds the loaded objects
 * by name, so Configure has to come before LoadScene.
 */
#include "engine/rendering/Renderer.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> Names(const Renderer& r) {
    std::vector<std::string> out;
    for (const Material& m : r.materials())
        out.push_back(m.name);
    return out;
}

TEST(RendererTest, TheMaterialIsTheFirstOfTheList) {
    Testkit::TestWorld tw;
    auto& lamp = tw.Create("Lamp").AddComponent<MeshRenderer>();
    EXPECT_TRUE(lamp.material().empty());
    lamp.SetMaterial(Material("LampOff"));
    EXPECT_EQ(Names(lamp), (std::vector<std::string>{"LampOff"}));
    // SetMaterials replaces the whole list, while the SetMaterial after it swaps entry 0 only:
    // {Body, Glass} becomes {LampOn, Glass}.
    lamp.SetMaterials({Material("Body"), Material("Glass")});
    lamp.SetMaterial(Material("LampOn"));
    EXPECT_EQ(Names(lamp), (std::vector<std::string>{"LampOn", "Glass"}));
    EXPECT_EQ(lamp.material(), Material("LampOn"));
}

// Scene files give renderers their switch and materials; copies keep them.
TEST(RendererTest, ScenesAndCopiesCarryTheSwitchAndTheMaterials) {
    const Testkit::TempDir dir;
    dir.Write("scenes/Look.json", R"({"objects": [
        {"id": 1, "name": "Lamp", "components": [
            {"type": "Engine.MeshRenderer", "enabled": false, "fields": {"materials": ["LampOff"]}}]},
        {"id": 2, "name": "Customer", "components": [
            {"type": "Engine.SkinnedMeshRenderer", "fields": {"materials": ["Skin", "Suit"]}}]}
    ]})");
    Testkit::TestWorld tw;
    ContentLoader::Of(tw.world()).Configure(tw.registry(), dir.path());
    ContentLoader::Of(tw.world()).LoadScene("Look");

    auto* lamp = GameObject::Find("Lamp")->GetComponent<MeshRenderer>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->enabled());
    EXPECT_EQ(lamp->material().name, "LampOff");
    auto* body = GameObject::Find("Customer")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isActiveAndEnabled());
    EXPECT_EQ(Names(*body), (std::vector<std::string>{"Skin", "Suit"}));
    // The component was added as a SkinnedMeshRenderer, so a lookup by its base type must match
    // derived types too.
    EXPECT_NE(GameObject::Find("Customer")->GetComponent<Renderer>(), nullptr);

    // Changed before cloning, so the copy has to show the live list and not the {Skin, Suit} of
    // the scene file.
    body->SetMaterial(Material("Uniform"));
    GameObject& copy = Instantiate(body->gameObject());
    EXPECT_EQ(Names(*copy.GetComponent<SkinnedMeshRenderer>()),
              (std::vector<std::string>{"Uniform", "Suit"}));
}

} // namespace
