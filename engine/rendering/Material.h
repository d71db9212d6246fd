#pragma once

#include "engine/content/NamedAsset.h"

#include <string>
#include <utility>

namespace Engine {

// What a renderer draws its mesh with, referred to by name. Handles compare by name.
struct Material : NamedAsset {
    Material() = default;
    explicit Material(std::string materialName) : NamedAsset{std::move(materialName)} {}
};

} // namespace Engine
