#pragma once

#include "engine/reflection/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Velmora::Utility {

// Type lookup by name for everything the service core names in configuration. It answers from one
// type registry: the program's by default, a test's own when set.
class ReflectionUtility {
public:
    static Engine::TypeRegistry& Registry();
    // Null restores the program's registry.
    static void SetRegistry(Engine::TypeRegistry* registry);

    // The class with this full name (assembly-qualified or not), else null.
    static const Engine::ClassInfo* GetType(std::string_view fullName);
    static const Engine::ClassInfo* GetType(std::type_index type);
    // Also accepts assembly-qualified names and former names of classes. An unresolvable generic
    // name is reported through the throw point.
    static const Engine::ClassInfo* GetTypeIncludingFormerNames(std::string_view name);
    // The name without version, culture and public-key parts, and for a non-generic name without
    // its assembly part.
    static std::string StripAssemblyDetails(std::string_view name);

    // A new default-constructed object (owning the complete object); null for no type or a type
    // that cannot be created.
    static std::shared_ptr<void> CreateInstance(const Engine::ClassInfo* type);
    // The same seen as B; null also when the class is not a B.
    template <class B> static std::shared_ptr<B> CreateInstance(const Engine::ClassInfo* type) {
        if (!type) return nullptr;
        void* asBase = nullptr;
        std::shared_ptr<void> object = Registry().CreateShared(*type, std::type_index(typeid(B)), &asBase);
        if (!object || !asBase) return nullptr;
        return std::shared_ptr<B>(std::move(object), static_cast<B*>(asBase));
    }
    template <class B> static std::shared_ptr<B> CreateInstance(std::string_view typeName) {
        return CreateInstance<B>(GetTypeIncludingFormerNames(typeName));
    }

    // The classes deriving from or implementing `base` (not `base` itself), in registration order.
    static std::vector<const Engine::ClassInfo*>
    GetInheritingTypes(std::type_index base, bool includeAbstract, bool includeInterfaces);

    // The registered full name of a type, else its C++ name.
    static std::string FullName(std::type_index type);
};

} // namespace Velmora::Utility
