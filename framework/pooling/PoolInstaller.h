#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Tavrin {

// Prepares the object pool from the pool assets of a content folder.
class PoolInstaller : public Engine::Component {
public:
    static constexpr int kStartPriority = 10;
    int StartPriority() const override { return kStartPriority; }

    bool usePooling = true;
    int baseCapacity = 16;
    std::string loadingPath = "Pooling";

    void Start() override;
};

} // namespace Tavrin
