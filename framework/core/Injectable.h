#pragma once

#include "engine/content/ScriptableObject.h"
#include "engine/core/Ref.h"

#include <memory>
#include <type_traits>
#include <typeindex>

namespace Tavrin {

// An object offered to injection: a shared record (held as its dynamic class) or a configuration
// asset (held weakly: the content loader owns it).
struct Injectable {
    std::type_index type = typeid(void);
    std::shared_ptr<void> record;
    Engine::Ref<Engine::ScriptableObject> asset;

    template <class T> static Injectable Record(const std::shared_ptr<T>& value) {
        Injectable i;
        if (!value) return i;
        if constexpr (std::is_polymorphic_v<T>) {
            i.type = typeid(*value);
            i.record = std::shared_ptr<void>(value, dynamic_cast<void*>(value.get()));
        } else {
            i.type = typeid(T);
            i.record = value;
        }
        return i;
    }
    static Injectable Asset(Engine::ScriptableObject* value) {
        Injectable i;
        if (!value) return i;
        i.type = typeid(*value);
        i.asset = Engine::Ref<Engine::ScriptableObject>(value);
        return i;
    }
};

} // namespace Tavrin
