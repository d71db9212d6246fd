#pragma once

#include "engine/content/ScriptableObject.h"

#include <string>
#include <vector>

namespace Tavrin {

// The scenes of the build by index, kept as the content asset "BuildSettings".
class BuildSettings : public Engine::ScriptableObject {
public:
    static constexpr const char* kAssetPath = "BuildSettings";
    std::vector<std::string> scenes;
};

} // namespace Tavrin
