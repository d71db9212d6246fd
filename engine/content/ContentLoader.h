#pragma once

// Content files: scenes, prefabs and assets, as JSON under the content directory.
//
//   content/scenes/<Name>.json    a scene:  {"objects": [ object, ... ]}
//   content/prefabs/<name>.json   a prefab: the same, with exactly one object without a parent
//   content/assets/<path>.json    an asset: {"type": "Game.ItemDefinition", "fields": { ... }}
//
// An object:
//   {
//     "id": 3,                      required; unique in the file, the object's local id
//     "name": "Player",             default "GameObject" (a prefab instance: the prefab's name)
//     "tag": "Player",              default "Untagged"
//     "layer": 8,                   0..31 or a layer name ("Player"), default 0
//     "active": true,               default true
//     "parent": 1,                  local id of the parent; absent: a root. Children keep file order.
//     "transform": {                local values, all optional
//       "position": [0, 0, 0], "rotation": [0, 0, 0, 1] or "euler": [0, 90, 0], "scale": [1, 1, 1],
//       "type": "Engine.RectTransform",  a registered transform class (not on a prefab instance)
//       "fields": { ... }                registered fields of that class
//     },
//     "components": [
//       {"type": "Game.Mover", "enabled": true, "fields": {"speed": 3.5, "target": {"id": 2}}}
//     ],
//     "prefab": "Customer",         an instance of prefabs/Customer.json: name, tag, layer, active,
//                                   parent and transform values apply to the copy's root; each entry of
//                                   "components" sets fields of the root's first component of that
//                                   class, or adds one when the root has none.
//     "overrides": [                on a prefab instance: the same keys for objects inside the copy,
//       {"path": "Body/Hand", "name": ..., "tag": ..., "layer": ..., "active": ..., "transform": ...,
//        "components": [ ... ]}     each addressed by its path of child names under the copy's root
//     ]                             (one object per name on the way), applied in order
//   }
//
// Field values follow FieldJson (numbers, strings, [x, y, z] vectors, arrays, objects ...). References:
//   null                     none
//   {"id": 2}                the object with local id 2 of the same file (or its component of the
//                            field's class)
//   {"id": 4, "path": "Body/Hand"}  the object at that path of child names under object 4 (as
//                            in overrides, and with the names the overrides gave), or its component
//   {"prefab": "Customer"}   the root of a prefab template (or its component of the field's class)
//   "items/Money"            the asset content/assets/items/Money.json
// Sprites, clips and materials (NamedAsset fields) are plain names. Unknown keys and unknown fields are
// errors. A file that does not load throws ContentError naming the file, the object and the field;
// nothing of it is kept.
//
// Project settings, assets applied to the world before its first scene or prefab loads (each optional):
//   assets/Settings/Physics.json  Engine.PhysicsSettings: layer names (for "layer") and the layer
//                                 collision matrix
//   assets/Settings/Sprites.json  Engine.SpriteTable: the pixel size of each named sprite
//
// Prefabs are templates: they live in scenes of the loader's own, under an inactive holder object, so
// they never run a hook, take part in no frame and are not found by name; copies come from
// Instantiate. Assets and templates load once per path and live as long as the world.

#include "engine/content/ContentError.h"
#include "engine/content/ScriptableObject.h"
#include "engine/core/World.h"
#include "engine/reflection/TypeRegistry.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {

class ContentLoader final : public WorldModule {
public:
    explicit ContentLoader(World& world);
    ~ContentLoader() override;

    // The loader of a world, made on first use with the default registry and content directory.
    static ContentLoader& Of(World& world) { return world.Module<ContentLoader>(); }
    // Application::contentPath().
    static std::filesystem::path DefaultContentRoot();

    // Where types and files come from. Drops every asset and template loaded before.
    void Configure(TypeRegistry& registry, std::filesystem::path contentRoot);
    TypeRegistry& registry() const { return *registry_; }
    const std::filesystem::path& contentRoot() const { return root_; }

    // Loads scenes/<name>.json as the world's active scene (creation pass, after-load hooks and start
    // pass included). A file that does not load throws before anything changes: the scene that was
    // active stays. Asked during a frame, the load runs at the frame's end and the still-active scene
    // is returned; a file that does not load is then logged.
    Scene& LoadScene(const std::string& name);
    // The template of prefabs/<name>.json; copy it with Instantiate.
    GameObject& Prefab(const std::string& name);
    // The asset of assets/<path>.json, loaded once.
    ScriptableObject& LoadAsset(const std::string& path);
    template <class T> T& LoadAsset(const std::string& path) {
        ScriptableObject& asset = LoadAsset(path);
        if (auto* t = dynamic_cast<T*>(&asset)) return *t;
        throw ContentError(AssetFile(path), "the asset is a '" + registry_->NameOf(typeid(asset)) +
                                                "', not a '" + registry_->NameOf(typeid(T)) + "'");
    }

    // Every asset of assets/<folder>/ and its sub-folders, sorted by path; each is loaded once, so
    // later calls (and LoadAsset) hand out the same objects. The typed form keeps the assets of class
    // T. A folder that does not exist has no assets. Any file that does not load fails the whole call.
    std::vector<ScriptableObject*> LoadAssets(const std::string& folder);
    template <class T> std::vector<T*> LoadAssets(const std::string& folder) {
        std::vector<T*> out;
        for (ScriptableObject* asset : LoadAssets(folder))
            if (auto* t = dynamic_cast<T*>(asset)) out.push_back(t);
        return out;
    }

    // Applies the project settings to the world, once per Configure; scene and prefab loads call it
    // first. A settings file that does not load throws, and the next load tries again.
    void ApplyProjectSettings();
    static constexpr const char* kPhysicsSettings = "Settings/Physics";
    static constexpr const char* kSpriteTable = "Settings/Sprites";

    size_t LoadedAssetCount() const { return assets_.size(); }
    size_t LoadedPrefabCount() const { return templates_.size(); }

private:
    struct Holder {
        std::unique_ptr<Scene> scene;
        GameObject* holder = nullptr;
        Ref<GameObject> root; // code may destroy a template; the next request loads it again
    };
    class Session;

    Holder MakeHolder(const std::string& label);
    std::string Normalize(const std::string& kind, const std::string& name) const;
    static std::string AssetFile(const std::string& path) { return "assets/" + path + ".json"; }
    void Rollback();

    TypeRegistry* registry_;
    std::filesystem::path root_;
    std::map<std::string, Holder> templates_;
    std::map<std::string, std::shared_ptr<ScriptableObject>> assets_;
    std::set<std::string> building_;
    int depth_ = 0;
    std::vector<std::string> newTemplates_;
    std::vector<std::string> newAssets_;
    bool settingsApplied_ = false;
};

} // namespace Engine
