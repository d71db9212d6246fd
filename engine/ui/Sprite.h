#pragma once

#include "engine/content/NamedAsset.h"
#include "engine/math/Vector2.h"

#include <string>
#include <utility>

namespace Engine {

// A picture by name, with its size in pixels. Scene files hold the name only, so the size is zero
// unless whoever made the handle knew it; the sizes of named sprites are in SpriteSizes. Handles
// compare by name.
struct Sprite : NamedAsset {
    Vector2 nativeSize;

    Sprite() = default;
    explicit Sprite(std::string spriteName, Vector2 size = {})
        : NamedAsset{std::move(spriteName)}, nativeSize(size) {}
};

} // namespace Engine
