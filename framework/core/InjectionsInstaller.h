#pragma once

#include "engine/content/ScriptableObject.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/GameSystem.h"
#include "framework/core/Injectable.h"

#include <vector>

namespace Tavrin {

// Hands the offered objects to the registered systems' injection slots when the game starts.
class InjectionsInstaller : public Engine::Component {
public:
    static constexpr int kStartPriority = 100;
    int StartPriority() const override { return kStartPriority; }

    // Configuration assets offered after Bootstrap's list.
    std::vector<Engine::Ref<Engine::ScriptableObject>> additionalInjections;

    void Start() override;
    void Process();

    // Every slot of every system set to each matching object in list order (the last match wins);
    // nothing without systems or objects.
    static void Inject(const std::vector<Engine::Ref<GameSystem>>* systems, const std::vector<Injectable>* objects);
};

} // namespace Tavrin
