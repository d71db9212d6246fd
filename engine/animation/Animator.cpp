/*
 * Holds the live state of an animator controller: one value per parameter, and one state name and
 * weight per layer, in vectors that run parallel to the controller's own lists. Calls that use
 * these vectors bind first, so a swapped controller is picked up at the next use. Typed parameter
 * accessors go through one lookup that checks name and type, and a failed lookup ends in a warning
 * logged once per key.
 */
#include "engine/animation/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace Engine {

namespace {
using Type = AnimatorControllerParameterType;

const char* TypeName(Type type) {
    switch (type) {
    case Type::Float:
        return "Float";
    case Type::Int:
        return "Int";
    case Type::Bool:
        return "Bool";
    case Type::Trigger:
        return "Trigger";
    }
    return "?";
}

// Some getters return references, so these shared empties stand in when there is no controller or
// no such layer.
const std::vector<AnimatorControllerParameter> kNoParameters;
const std::string kNoState;
} // namespace

void Animator::SetRuntimeAnimatorController(AnimatorController* value) {
    controller = Ref<AnimatorController>(value);
    Rebind();
}

void Animator::Bind() const {
    const AnimatorController* c = controller.Get();
    // The controller field is public and can be reassigned directly, so each use compares it with
    // the bound one. The sizes catch parameters or layers added to or removed from the same asset;
    // a changed default alone causes no refill.
    if (c == bound_ && values_.size() == (c ? c->parameters.size() : 0) &&
        states_.size() == (c ? c->layers.size() : 0))
        return;
    bound_ = c;
    values_.clear();
    states_.clear();
    weights_.clear();
    if (!c) return;
    // A trigger starts unset, whatever its defaultBool says.
    for (const AnimatorControllerParameter& p : c->parameters)
        values_.push_back({p.defaultFloat, p.defaultInt, p.type == Type::Bool && p.defaultBool});
    for (const AnimatorControllerLayer& layer : c->layers) {
        states_.push_back(layer.DefaultState());
        weights_.push_back(Mathf::Clamp01(layer.defaultWeight));
    }
}

// Forgetting the bound controller makes Bind read the same one again. Names already warned about
// stay silent afterwards.
void Animator::Rebind() {
    bound_ = nullptr;
    values_.clear();
    states_.clear();
    Bind();
}

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    if (!warned_.insert(key).second) return;
    Log::Warning("Animator on '" + gameObject().name() + "': " + message);
}

// The result points into values_, so use it before a later bind can refill that vector. With
// `orTrigger` a trigger is accepted as well as the asked type.
Animator::Value* Animator::Find(std::string_view name, Type type, bool orTrigger) const {
    Bind();
    const AnimatorController* c = bound_;
    if (!c) {
        WarnOnce("", "no controller to play");
        return nullptr;
    }
    const int index = c->FindParameter(name);
    if (index < 0) {
        // A missing name and a wrong type share this key, so a name that fails in both ways is
        // reported once.
        WarnOnce("param " + std::string(name), "parameter '" + std::string(name) + "' does not exist");
        return nullptr;
    }
    const Type actual = c->parameters[static_cast<size_t>(index)].type;
    if (actual != type && !(orTrigger && actual == Type::Trigger)) {
        WarnOnce("param " + std::string(name), "parameter '" + std::string(name) + "' is a " +
                                                   TypeName(actual) + ", not a " + TypeName(type));
        return nullptr;
    }
    return &values_[static_cast<size_t>(index)];
}

bool Animator::HasParameter(std::string_view name) const {
    const AnimatorController* c = controller.Get();
    return c && c->FindParameter(name) >= 0;
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    const AnimatorController* c = controller.Get();
    return c ? c->parameters : kNoParameters;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(name, Type::Bool)) v->b = value;
}

bool Animator::GetBool(std::string_view name) const {
    // Triggers are readable here, while SetBool on one only warns.
    const Value* v = Find(name, Type::Bool, true);
    return v && v->b;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Find(name, Type::Int)) v->i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Value* v = Find(name, Type::Int);
    return v ? v->i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(name, Type::Float)) v->f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find(name, Type::Float);
    return v ? v->f : 0.f;
}

void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Find(name, Type::Trigger)) v->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Find(name, Type::Trigger)) v->b = false;
}

// The first call after SetTrigger returns true and clears the flag; further calls return false
// until it is set again.
bool Animator::ConsumeTrigger(std::string_view name) {
    Value* v = Find(name, Type::Trigger);
    if (!v || !v->b) return false;
    v->b = false;
    return true;
}

bool Animator::CheckLayer(int layer) const {
    Bind();
    if (layer >= 0 && static_cast<size_t>(layer) < states_.size()) return true;
    WarnOnce("layer " + std::to_string(layer), "layer " + std::to_string(layer) + " does not exist");
    return false;
}

void Animator::Play(std::string_view stateName, int layer) {
    Bind();
    const AnimatorController* c = bound_;
    if (!c) {
        WarnOnce("", "no controller to play");
        return;
    }
    // After Bind, states_ has one entry per controller layer, so the index fits both. If layers 1
    // and 2 both have the state, only layer 1 switches.
    if (layer < 0) {
        for (size_t i = 0; i < c->layers.size(); ++i)
            if (c->layers[i].HasState(stateName)) {
                states_[i] = std::string(stateName);
                return;
            }
    } else if (CheckLayer(layer)) {
        if (c->layers[static_cast<size_t>(layer)].HasState(stateName)) {
            states_[static_cast<size_t>(layer)] = std::string(stateName);
            return;
        }
    } else {
        // CheckLayer has already warned about the index, so the state warning below is skipped.
        return;
    }
    WarnOnce("state " + std::string(stateName), "state '" + std::string(stateName) + "' could not be found");
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    Bind();
    // A bad index gives the empty name without a warning, unlike the layer weight calls.
    if (layer < 0 || static_cast<size_t>(layer) >= states_.size()) return kNoState;
    return states_[static_cast<size_t>(layer)];
}

int Animator::layerCount() const {
    Bind();
    return static_cast<int>(states_.size());
}

float Animator::GetLayerWeight(int layer) const {
    if (!CheckLayer(layer)) return 0.f;
    return weights_[static_cast<size_t>(layer)];
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!CheckLayer(layer)) return;
    // NaN would poison every blend that reads the weight.
    if (!Mathf::IsFinite(weight)) return;
    weights_[static_cast<size_t>(layer)] = Mathf::Clamp01(weight);
}

} // namespace Engine
