#pragma once

#include "engine/reflection/TypeRegistry.h"
#include "sdk/core/json/PropertyTree.h"
#include "sdk/core/locator/ReflectionUtility.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Velmora::Serialization::Json {

// The state of one reading run.
struct DeserializationArgs {
    const std::vector<const Engine::FieldInfo*>& FieldsOf(const Engine::ClassInfo& type);

private:
    std::map<const Engine::ClassInfo*, std::vector<const Engine::FieldInfo*>> fieldCache;
};

// Property trees to objects of registered classes. Leaves are converted to the field's type, sub-trees
// read as the field's declared type (a type tag may choose a class derived from it). Unknown keys
// are ignored; missing keys leave the constructor's value; a text that does not convert is logged
// and leaves the type's default value.
class JsonDeserializer {
public:
    struct Result {
        // Owns the complete object.
        std::shared_ptr<void> object;
        const Engine::ClassInfo* type = nullptr;
    };

    static Result DeserializeFromPropertyTree(const std::shared_ptr<PropertyTree>& tree,
                                              const Engine::ClassInfo* type, DeserializationArgs& args);

    // T must be registered; T = PropertyTree answers the tree itself.
    template <class T>
    static std::shared_ptr<T> DeserializeFromPropertyTree(const std::shared_ptr<PropertyTree>& tree) {
        if constexpr (std::is_same_v<T, PropertyTree>) {
            return tree;
        } else {
            Engine::TypeRegistry& registry = Utility::ReflectionUtility::Registry();
            const Engine::ClassInfo* type = registry.Find(typeid(T));
            DeserializationArgs args;
            Result result = DeserializeFromPropertyTree(tree, type, args);
            if (!result.object) return nullptr;
            void* asT = registry.Upcast(*result.type, typeid(T), result.object.get());
            if (!asT) return nullptr;
            return std::shared_ptr<T>(std::move(result.object), static_cast<T*>(asT));
        }
    }

    // Fills an existing object from the tree's leaves and sub-trees, then tells it when it wants to
    // know (IDeserializationCallback).
    static void PopulateObject(const PropertyTree& tree, const Engine::ClassInfo& type, void* instance,
                               DeserializationArgs& args);

    // The field a JSON key names: by name first, then by SerializeToJsonAs alias.
    static const Engine::FieldInfo* FindField(const Engine::ClassInfo& type, std::string_view key,
                                              DeserializationArgs& args);
    // A leaf's text into a value of the type. When it does not convert: logged, the type's default
    // value stored, false.
    static bool ConvertText(const Engine::TypeDesc& type, void* value, std::string_view text,
                            std::string_view fieldName);
    // The value a JSON null stands for: empty, cleared or the type's default.
    static void SetNone(const Engine::TypeDesc& type, void* value);
    // A new value of the type read from the sub-tree, stored into `value`.
    static void ReadTree(const Engine::TypeDesc& type, void* value, const std::shared_ptr<PropertyTree>& tree,
                         std::string_view fieldName, DeserializationArgs& args);
    // The class to create for a tree read as `declared`: the tree's type tag when it names `declared`
    // or a class derived from it, else the declared class (null when it is not registered).
    static const Engine::ClassInfo* ResolveType(const PropertyTree& tree, std::type_index declared);
};

} // namespace Velmora::Serialization::Json
