#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Plays an AnimatorController. Headless it keeps the parameter values, the current state of each
// layer and the layer weights for whoever reads them. Values come from the controller's defaults
// when the controller is first used and again on Rebind.
//
// A name the controller does not declare, or a call of the wrong type for a parameter, logs a
// warning (once per animator and name) and does nothing; getters then answer the default value.
// Without a controller every call is ignored the same way.
//
// Triggers: SetTrigger sets one and it stays set until ResetTrigger, Rebind or ConsumeTrigger (what
// a state machine's transition would do). GetBool reads a trigger's state.
class Animator : public Component {
public:
    Ref<AnimatorController> controller;
    float speed = 1.f; // playback speed; kept for the game to read and set

    AnimatorController* runtimeAnimatorController() const { return controller.Get(); }
    // Replaces the controller and rebinds to it.
    void SetRuntimeAnimatorController(AnimatorController* value);

    bool HasParameter(std::string_view name) const;
    // The controller's parameters; empty without one.
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Clears a set trigger; true when it was set.
    bool ConsumeTrigger(std::string_view name);

    // Makes `stateName` the current state of `layer`; layer -1 takes the first layer that has it.
    void Play(std::string_view stateName, int layer = -1);
    // The current state of a layer; empty for a layer that does not exist.
    const std::string& GetCurrentStateName(int layer) const;
    int layerCount() const;
    float GetLayerWeight(int layer) const;
    // Clamped to 0..1.
    void SetLayerWeight(int layer, float weight);

    // Back to the controller's defaults: parameters, states and layer weights.
    void Rebind();

private:
    struct Value {
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    // Binds to the current controller when it changed since the last use.
    void Bind() const;
    // The bound parameter of that name and type, or null after a warning.
    Value* Find(std::string_view name, AnimatorControllerParameterType type, bool orTrigger = false) const;
    bool CheckLayer(int layer) const;
    void WarnOnce(const std::string& key, const std::string& message) const;

    mutable const AnimatorController* bound_ = nullptr;
    mutable std::vector<Value> values_;
    mutable std::vector<std::string> states_;
    mutable std::vector<float> weights_;
    mutable std::set<std::string, std::less<>> warned_;
};

} // namespace Engine
