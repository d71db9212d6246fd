#pragma once

#include "engine/content/ScriptableObject.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {

// The pixel size of each named sprite, a content asset: scene files name sprites only, so this table
// is where Image::SetNativeSize learns their size.
class SpriteTable : public ScriptableObject {
public:
    std::map<std::string, Vector2> sizes;

    // An error text ("field 'sizes.coin': ...") for a size that is not positive and finite, else empty.
    std::string Check() const;
};

// The sprite sizes known to a world (what the content loader read, and what code adds).
class SpriteSizes final : public WorldModule {
public:
    explicit SpriteSizes(World& world) : WorldModule(world) {}
    static SpriteSizes& Of(World& world) { return world.Module<SpriteSizes>(); }

    void Set(const std::string& sprite, Vector2 size) { sizes_[sprite] = size; }
    void Add(const SpriteTable& table);
    // Zero when the sprite's size is unknown.
    Vector2 SizeOf(std::string_view sprite) const;

private:
    std::map<std::string, Vector2, std::less<>> sizes_;
};

} // namespace Engine
