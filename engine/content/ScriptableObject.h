#pragma once

#include "engine/core/Object.h"

#include <string>

namespace Engine {

// Base of data assets (item definitions, boosts, missions ...): objects outside any scene whose
// registered fields come from a file under content/assets. The content loader owns them and keeps
// each one for the life of its world, so a Ref<T> to an asset stays valid.
class ScriptableObject : public Object {
public:
    ScriptableObject() = default;
    ~ScriptableObject() override = default;

    // The asset's path under content/assets without ".json" ("items/Money"); empty for an asset
    // made in code. References to assets are written as this path.
    const std::string& assetPath() const { return assetPath_; }

private:
    friend class ContentLoader;
    std::string assetPath_;
};

} // namespace Engine
