#pragma once

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace Tavrin {

// An editor tool for store screenshots; it does nothing in play.
class Screenshoter : public Engine::Component {
public:
    static constexpr int kStartPriority = 10;
    int StartPriority() const override { return kStartPriority; }

    Engine::KeyCode screenshotKey{};
    std::vector<Engine::Vector2> targetResolutions;
    std::string path;
};

} // namespace Tavrin
