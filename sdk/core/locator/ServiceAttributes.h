#pragma once

#include "engine/reflection/TypeRegistry.h"

#include <initializer_list>
#include <string>
#include <typeindex>
#include <vector>

// Declarations a service class or contract attaches to its entry in the type registry
// (ClassBuilder::Attribute). They are read from the class that carries them, never inherited.

namespace Velmora {

// On a configured contract: the configuration path that names its implementation, and the class
// used when that value is empty.
struct ServiceTypeKeyAttribute {
    std::string TypeKey;
    std::string DefaultType;
};

namespace Detail {
inline std::vector<std::string> TypeNames(const Engine::TypeRegistry& registry,
                                          std::initializer_list<std::type_index> types) {
    std::vector<std::string> names;
    names.reserve(types.size());
    for (std::type_index t : types)
        names.push_back(registry.NameOf(t));
    return names;
}
} // namespace Detail

// On an implementation class: the services it needs. Present but empty means "needs nothing", which
// differs from carrying no list at all (then it starts after every configured service).
struct RequiredServicesAttribute {
    std::vector<std::string> RequiredServicesTypeNames;

    RequiredServicesAttribute() = default;
    RequiredServicesAttribute(std::initializer_list<std::string> typeNames)
        : RequiredServicesTypeNames(typeNames) {}
    explicit RequiredServicesAttribute(std::vector<std::string> typeNames)
        : RequiredServicesTypeNames(std::move(typeNames)) {}
    // Types are stored by their registered names, so they must be registered first.
    RequiredServicesAttribute(const Engine::TypeRegistry& registry,
                              std::initializer_list<std::type_index> types)
        : RequiredServicesTypeNames(Detail::TypeNames(registry, types)) {}
};

// On an implementation class: services that, when present, start before it.
struct InitializeAfterServicesAttribute {
    std::vector<std::string> ServicesTypeNames;

    InitializeAfterServicesAttribute() = default;
    InitializeAfterServicesAttribute(std::initializer_list<std::string> typeNames)
        : ServicesTypeNames(typeNames) {}
    explicit InitializeAfterServicesAttribute(std::vector<std::string> typeNames)
        : ServicesTypeNames(std::move(typeNames)) {}
    InitializeAfterServicesAttribute(const Engine::TypeRegistry& registry,
                                     std::initializer_list<std::type_index> types)
        : ServicesTypeNames(Detail::TypeNames(registry, types)) {}
};

// Older forms of the two above; read only when the newer one is absent.
struct [[deprecated("RequiredModulesAttribute is obsolete. Use RequiredServicesAttribute "
                    "instead.")]] RequiredModulesAttribute {
    std::vector<std::string> RequiredModulesTypeNames;

    RequiredModulesAttribute() = default;
    RequiredModulesAttribute(std::initializer_list<std::string> typeNames)
        : RequiredModulesTypeNames(typeNames) {}
    explicit RequiredModulesAttribute(std::vector<std::string> typeNames)
        : RequiredModulesTypeNames(std::move(typeNames)) {}
    RequiredModulesAttribute(const Engine::TypeRegistry& registry,
                             std::initializer_list<std::type_index> types)
        : RequiredModulesTypeNames(Detail::TypeNames(registry, types)) {}
};

struct [[deprecated("InitializeAfterModulesAttribute is obsolete. Use InitializeAfterServicesAttribute "
                    "instead.")]] InitializeAfterModulesAttribute {
    std::vector<std::string> ModulesTypeNames;

    InitializeAfterModulesAttribute() = default;
    InitializeAfterModulesAttribute(std::initializer_list<std::string> typeNames)
        : ModulesTypeNames(typeNames) {}
    explicit InitializeAfterModulesAttribute(std::vector<std::string> typeNames)
        : ModulesTypeNames(std::move(typeNames)) {}
    InitializeAfterModulesAttribute(const Engine::TypeRegistry& registry,
                                    std::initializer_list<std::type_index> types)
        : ModulesTypeNames(Detail::TypeNames(registry, types)) {}
};

// Former full names of a class, so configuration written with an old name still finds it.
struct FormerlyKnownAsAttribute {
    std::vector<std::string> FormerNames;

    FormerlyKnownAsAttribute(std::initializer_list<std::string> names) : FormerNames(names) {}
    explicit FormerlyKnownAsAttribute(std::string name) : FormerNames{std::move(name)} {}
};

// An older contract or class kept under its old name. A dependency on an obsolete type is also met
// by a service related to it by inheritance either way.
struct ObsoleteAttribute {
    std::string Message;
};

namespace Initialization {

// On the contract under which a discovered service is identified.
struct ServiceIdentifyingTypeAttribute {};

// Whether a failed start of the service fails the whole core start (looked up on the identifying
// type first, then on the implementation; absent means false).
struct ServiceInitializationConfigurationAttribute {
    bool FailCoreInitializationOnServiceInitializationFail = false;
};

} // namespace Initialization

} // namespace Velmora
