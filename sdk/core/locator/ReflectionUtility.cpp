/*
 * Resolves type names from configuration to registry entries and creates objects from them. Every
 * lookup goes through Registry, so setting another registry redirects them all at once. GetType
 * knows current names only; GetTypeIncludingFormerNames strips the name, then tries current names
 * and finally former ones.
 */
#include "sdk/core/locator/ReflectionUtility.h"

#include "sdk/core/locator/Exceptions.h"
#include "sdk/core/locator/ServiceAttributes.h"

#include <atomic>
#include <regex>

namespace Velmora::Utility {

namespace {

// Not owned: a registry set here must stay alive until it is replaced or cleared with null.
std::atomic<Engine::TypeRegistry*> injected{nullptr};

// Generic names end with their bracketed argument list, as in "G[[A.B, Asm]]".
bool IsGenericName(std::string_view name) {
    return name.size() >= 2 && name.substr(name.size() - 2) == "]]";
}

// Expects `wanted` to be stripped already; only the declared side is normalised here.
bool SameFormerName(const std::string& declared, const std::string& wanted) {
    // Declared former names may carry assembly details too.
    if (declared.find(',') == std::string::npos) return declared == wanted;
    return ReflectionUtility::StripAssemblyDetails(declared) == wanted;
}

// Only reached when no class has the name, so a scan serves.
const Engine::ClassInfo* FindFormer(const Engine::TypeRegistry& registry, const std::string& name) {
    // The first match wins when several classes claim the same former name.
    for (const Engine::ClassInfo* cls : registry.Types()) {
        for (const std::string& former : cls->formerNames())
            if (SameFormerName(former, name)) return cls;
        for (const FormerlyKnownAsAttribute* attr : cls->attributes().GetAll<FormerlyKnownAsAttribute>())
            for (const std::string& former : attr->FormerNames)
                if (SameFormerName(former, name)) return cls;
    }
    return nullptr;
}

} // namespace

Engine::TypeRegistry& ReflectionUtility::Registry() {
    Engine::TypeRegistry* r = injected.load(std::memory_order_acquire);
    return r ? *r : Engine::TypeRegistry::Default();
}

void ReflectionUtility::SetRegistry(Engine::TypeRegistry* registry) {
    // Release pairs with the acquire in Registry, so a thread that sees the pointer also sees the
    // registry contents written before it.
    injected.store(registry, std::memory_order_release);
}

const Engine::ClassInfo* ReflectionUtility::GetType(std::string_view fullName) {
    Engine::TypeRegistry& registry = Registry();
    if (const Engine::ClassInfo* cls = registry.Find(fullName)) return cls;
    // As a platform lookup by name would, accept an assembly-qualified name.
    if (fullName.find(',') == std::string_view::npos) return nullptr;
    // The exact name has already failed, so "A.B, Asm" is retried as "A.B".
    return registry.Find(StripAssemblyDetails(fullName));
}

const Engine::ClassInfo* ReflectionUtility::GetType(std::type_index type) {
    return Registry().Find(type);
}

std::string ReflectionUtility::StripAssemblyDetails(std::string_view name) {
    // The named details can occur inside generic arguments too, so they are removed throughout the
    // string.
    static const std::regex details(R"(, ((Culture|PublicKeyToken)=\w*)|(, Version=\d+.\d+.\d+.\d+))");
    std::string out = std::regex_replace(std::string(name), details, "");
    if (!IsGenericName(out)) {
        if (size_t comma = out.rfind(','); comma != std::string::npos) out.erase(comma);
    }
    return out;
}

const Engine::ClassInfo* ReflectionUtility::GetTypeIncludingFormerNames(std::string_view name) {
    if (name.empty()) return nullptr;
    std::string stripped = StripAssemblyDetails(name);
    Engine::TypeRegistry& registry = Registry();
    if (const Engine::ClassInfo* cls = registry.Find(stripped)) return cls;
    // Searched second, so a class that now bears the name wins over one that used to.
    if (const Engine::ClassInfo* cls = FindFormer(registry, stripped)) return cls;
    // Other unknown names give null silently. With throwing switched off, a generic one is logged
    // and gives null as well, so callers must check the result in either case.
    if (IsGenericName(stripped))
        Exceptions::Throw(
            ArgumentException("Invalid type name exception for type '" + stripped +
                              "'. Generic types names are required to have assembly name specified"));
    return nullptr;
}

std::shared_ptr<void> ReflectionUtility::CreateInstance(const Engine::ClassInfo* type) {
    if (!type || !type->canCreate()) return nullptr;
    return type->CreateShared();
}

std::vector<const Engine::ClassInfo*>
ReflectionUtility::GetInheritingTypes(std::type_index base, bool includeAbstract, bool includeInterfaces) {
    return Registry().FindAssignable(base, includeAbstract, includeInterfaces);
}

std::string ReflectionUtility::FullName(std::type_index type) {
    return Registry().NameOf(type);
}

} // namespace Velmora::Utility
