#pragma once

#include "engine/reflection/TypeRegistry.h"
#include "sdk/core/logging/CoreLog.h"
#include "sdk/core/json/PropertyTree.h"
#include "sdk/core/locator/ReflectionUtility.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Velmora::Config {

// The service core's configuration: a property tree whose top-level sub-trees are read as typed
// nodes. A node is made once per sub-tree and shared by every reader while somebody holds it (the
// configuration keeps only weak references); a patch changes live nodes in place.
class Config : public PropertyTree, public std::enable_shared_from_this<Config> {
public:
    Config();
    // Takes over the tree's entries (the tree is left empty).
    explicit Config(PropertyTree& tree);
    ~Config() override;

    // The node of type T made from the sub-tree under `key` (a path is allowed), or T's defaults
    // when there is none. T must be registered.
    template <class T> std::shared_ptr<T> GetDeserializedPropertyTree(std::string_view key) {
        Engine::TypeRegistry& registry = Utility::ReflectionUtility::Registry();
        const Engine::ClassInfo* type = registry.Find(typeid(T));
        if (!type) {
            Internal::LogError("Error while deserializing config for key " + std::string(key) + ": type '" +
                               registry.NameOf(typeid(T)) + "' is not registered. Defaulting values");
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                return std::make_shared<T>();
            } else {
                return nullptr;
            }
        }
        Typed typed = GetDeserializedPropertyTree(type, key);
        if (!typed.object) return nullptr;
        void* asT = registry.Upcast(*typed.type, typeid(T), typed.object.get());
        if (!asT) return nullptr;
        return std::shared_ptr<T>(std::move(typed.object), static_cast<T*>(asT));
    }

    struct Typed {
        // Owns the complete object.
        std::shared_ptr<void> object;
        const Engine::ClassInfo* type = nullptr;
    };
    Typed GetDeserializedPropertyTree(const Engine::ClassInfo* type, std::string_view key);

    // The node under T's own key (T::ConfigKey).
    template <class T> std::shared_ptr<T> GetConfigNode() {
        return GetDeserializedPropertyTree<T>(T::ConfigKey);
    }
    template <class T> std::shared_ptr<T> GetConfigNode(std::string_view key) {
        return GetDeserializedPropertyTree<T>(key);
    }

    // Merges the patch into the tree, then patches the live node of each top-level sub-tree of the
    // patch in place.
    void Update(const PropertyTree& patch) override;
    void OnObjectChanged() override;
    void ClearWeakReferences();

private:
    struct CachedObject {
        std::weak_ptr<void> object;
        const Engine::ClassInfo* type = nullptr;
    };

    Typed DefaultObject(const Engine::ClassInfo* type, std::string_view key);
    Typed TypedObject(const std::shared_ptr<PropertyTree>& tree, const Engine::ClassInfo* type,
                      std::string_view key);
    Typed MakeObject(const std::shared_ptr<PropertyTree>& tree, const Engine::ClassInfo* type,
                     std::string_view key);
    // The live object cached for a sub-tree, if any.
    Typed CachedFor(const std::shared_ptr<PropertyTree>& tree) const;
    void DropExpired();

    // Keyed by the sub-tree's ownership, so a freed sub-tree can never match a new one at the same
    // address.
    std::map<std::weak_ptr<PropertyTree>, CachedObject, std::owner_less<>> deserializedObjectsReferences;
    std::map<std::string, CachedObject, std::less<>> defaultObjectsReferences;
};

} // namespace Velmora::Config
