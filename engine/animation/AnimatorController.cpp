/*
 * Finds states and parameters by exact name, searching the controller's lists from the front.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

namespace Engine {

const std::string& AnimatorControllerLayer::DefaultState() const {
    static const std::string none;
    // A default name missing from the states is ignored in favour of the first state, or the
    // static empty string when there are none.
    if (!defaultState.empty() && HasState(defaultState)) return defaultState;
    return states.empty() ? none : states.front();
}

bool AnimatorControllerLayer::HasState(std::string_view state) const {
    return std::find(states.begin(), states.end(), state) != states.end();
}

int AnimatorController::FindParameter(std::string_view name) const {
    // With duplicate names the lowest index wins.
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace Engine
