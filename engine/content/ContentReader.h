#pragma once

#include "engine/reflection/FieldJson.h"
#include "engine/reflection/TypeRegistry.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Engine {

class ContentLoader;
class PersistentEventBase;

// Reads one content document (see ContentLoader.h for the format) into objects or an asset. Every
// error throws ContentError naming the file, the object and the field.
class ContentReader {
public:
    using Json = nlohmann::ordered_json;

    // `file` is content-relative and names the document in messages.
    ContentReader(ContentLoader& loader, std::string file);

    // Creates the objects of a scene or prefab document in `scene` under `holder` and sets the
    // references among them. For a prefab, answers its one root.
    GameObject* BuildObjects(const Json& doc, Scene& scene, Transform& holder, bool prefab);
    // Reads the "fields" of an asset document into the asset.
    void ReadAssetFields(const ClassInfo& cls, void* instance, const Json& fields);
    // Loads the prefabs and assets the document names (after the objects exist, so that files that
    // name each other resolve) and sets those references.
    void ResolveExternal();

private:
    struct Fixup {
        enum class Kind { Local, Prefab, Asset };
        const TypeDesc* type;
        void* value;
        Kind kind;
        int64_t id = 0;
        std::string name;
        std::string context; // "object 'Player' (id 3): component 'Mover': field 'target'"
        std::string path;    // Local: the object at this path under the one of `id` ({"id", "path"})
    };
    struct ObjectEntry {
        const Json* json;
        int64_t id;
        std::string context;
        bool hasParent = false;
        int64_t parent = 0;
        GameObject* go = nullptr;
    };

    [[noreturn]] void Fail(const std::string& message) const;
    void ReadFields(const ClassInfo& cls, void* instance, const Json& fields, const std::string& context);
    // Makes the object under the holder, then moves it under `parent` (the holder for a root).
    void CreateObject(ObjectEntry& entry, Scene& scene, Transform& holder, Transform& parent);
    void ApplyTransform(const Json& t, GameObject& go, const std::string& context, bool prefabInstance);
    void ApplyComponents(const Json& list, GameObject& go, const std::string& context, bool prefabInstance);
    // "tag", "layer" and "active" of an object entry or of an override.
    void ApplyObjectKeys(const Json& e, GameObject& go, const std::string& context);
    void ApplyOverrides(const Json& list, GameObject& root, const std::string& context);
    // The object at a path of child names under `root`, each name naming one child; null with the
    // reason in `error`.
    static GameObject* FindPath(GameObject& root, const std::string& path, std::string& error);
    std::string ReadRef(const TypeDesc& type, void* value, const Json& j, const std::string& path);

    ContentLoader& loader_;
    const TypeRegistry& registry_;
    std::string file_;
    FieldJsonContext ctx_;
    std::string context_; // where fields are being read, for the fixups they leave
    bool allowLocal_ = true;
    std::vector<Fixup> local_;
    std::vector<Fixup> external_;
    struct BoundEvent {
        PersistentEventBase* event;
        std::string context;
    };
    // Events whose content-bound listeners are checked once the objects they name exist.
    std::vector<BoundEvent> events_;
    void BindEvents();
};

} // namespace Engine
