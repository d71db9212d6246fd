#pragma once

#include "engine/content/ScriptableObject.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

// A parameter an animator controller declares, with the value it starts from.
struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

// A layer of states. The first state is the default unless `defaultState` names another.
struct AnimatorControllerLayer {
    std::string name;
    std::vector<std::string> states;
    std::string defaultState;
    float defaultWeight = 1.f;

    const std::string& DefaultState() const;
    bool HasState(std::string_view state) const;
};

// The asset an Animator plays: its parameters and, per layer, the names of its states. Headless there
// are no clips or transitions; the animator keeps the values and states for whoever reads them.
class AnimatorController : public ScriptableObject {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    // Index into `parameters`, or -1.
    int FindParameter(std::string_view name) const;
};

} // namespace Engine
