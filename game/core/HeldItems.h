#pragma once

#include "engine/core/Ref.h"
#include "game/core/ItemComponent.h"

#include <vector>

// The item lists of stacks, piles and stockpiles: bottom first, top last.
namespace HeldItems {
using List = std::vector<Engine::Ref<ItemComponent>>;

// Entries whose item was destroyed drop out.
inline void DropDestroyed(List& items) {
    std::erase_if(items, [](const Engine::Ref<ItemComponent>& item) { return !item; });
}
} // namespace HeldItems
