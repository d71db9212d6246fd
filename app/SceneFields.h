#pragma once

#include <unordered_map>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class ClassInfo;
class Component;
class FieldInfo;
class Object;
class TypeRegistry;
} // namespace Engine

namespace bankfloor {

// Looks at scene components by their registered class names and reads their declared fields, so
// that an observer of the scene needs no link to the classes it looks at.
class SceneFields {
public:
    explicit SceneFields(const Engine::TypeRegistry& registry) : registry_(registry) {}

    // The components of the named class (or of a class derived from it) on the objects of the
    // current world's loaded scenes, inactive ones included, in creation order. None for an
    // unregistered name.
    std::vector<Engine::Component*> FindAll(std::string_view className) const;
    bool Is(const Engine::Component& component, std::string_view className) const;

    // A bool, number or enum field as a number; empty when there is no such field of that kind.
    std::optional<double> Number(const Engine::Component& component, std::string_view field) const;
    // An object reference field; null when empty, destroyed or not such a field.
    Engine::Object* Reference(const Engine::Component& component, std::string_view field) const;
    // The name of a named-asset field (a sprite, a clip); empty when there is none.
    std::string AssetName(const Engine::Component& component, std::string_view field) const;
    // A text field; empty when there is none.
    std::string Text(const Engine::Component& component, std::string_view field) const;
    // A list of object references (live entries only, in order).
    std::vector<Engine::Object*> References(const Engine::Component& component, std::string_view field) const;

private:
    const void* FieldAt(const Engine::Component& component, std::string_view field,
                        const Engine::FieldInfo** info) const;

    const Engine::TypeRegistry& registry_;
    // Lookups made once per class: the autopilot reads the same fields of the same classes every
    // frame. A class's few names are searched in turn, without making a key.
    struct Found {
        std::string name;
        const Engine::ClassInfo* cls = nullptr;
        const Engine::FieldInfo* field = nullptr;
    };
    struct Answer {
        std::string name;
        bool is = false;
    };
    mutable std::unordered_map<const std::type_info*, std::vector<Found>> fieldCache_;
    mutable std::unordered_map<const std::type_info*, std::vector<Answer>> isCache_;
};

} // namespace bankfloor
