#pragma once

#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/core/FrameworkTypes.h"

#include <string>
#include <vector>

namespace Tavrin {

struct BrindleExtensions {
    // A uniform float between x and y.
    static float FromMinMax(Engine::Vector2 range) { return Engine::Random::Range(range.x, range.y); }
    // The object, or when missing the first active one of its class in the scene.
    template <class T> static T* FindOrUse(T* object) { return object ? object : Engine::FindObjectOfType<T>(); }
    template <class T> static void FindOnScene(T*) { (void)Engine::FindObjectOfType<T>(); }
    // The member name of a registered enum value (its number when it has none).
    template <class E> static std::string GetName(E value) {
        if (const Engine::EnumInfo* info = Types().FindEnum(typeid(E)))
            if (const std::string* name = info->NameOf(static_cast<int64_t>(value))) return *name;
        return std::to_string(static_cast<int64_t>(value));
    }
    template <class E> static std::vector<std::string> GetNames(const std::vector<E>& values) {
        std::vector<std::string> out;
        for (E v : values)
            out.push_back(GetName(v));
        return out;
    }
};

} // namespace Tavrin
