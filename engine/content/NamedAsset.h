#pragma once

#include <string>

namespace Engine {

// A reference by name to something drawn or played (a sprite, a clip, a material). Content files hold
// the plain name; whoever draws or plays resolves it. Typed handles derive from it
// (`struct Sprite : NamedAsset {}`) and are read and written the same way.
struct NamedAsset {
    std::string name;

    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const NamedAsset&, const NamedAsset&) = default;
};

} // namespace Engine
