/*
 * Checks tables of sprite sizes and merges them into one lookup by name, where a later entry
 * replaces an earlier one.
 */
#include "engine/ui/SpriteSizes.h"

#include <cmath>

namespace Engine {

std::string SpriteTable::Check() const {
    for (const auto& [name, size] : sizes) {
        if (name.empty()) return "field 'sizes': a sprite name cannot be empty";
        // Finiteness is tested too, since infinity would pass the sign test and NaN fails every
        // comparison.
        if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 0.f || size.y <= 0.f)
            return "field 'sizes." + name + "': a sprite size is positive in both directions";
    }
    return {};
}

void SpriteSizes::Add(const SpriteTable& table) {
    for (const auto& [name, size] : table.sizes)
        sizes_[name] = size;
}

Vector2 SpriteSizes::SizeOf(std::string_view sprite) const {
    auto it = sizes_.find(sprite);
    return it == sizes_.end() ? Vector2{} : it->second;
}

} // namespace Engine
