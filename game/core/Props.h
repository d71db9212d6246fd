#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Material.h"
#include "framework/core/GameSystem.h"

#include <vector>

// A gate that opens while anybody stands in its trigger.
class GateComponent : public Engine::Component {
public:
    float gatesSpeed = 1;
    static inline Engine::Event<GateComponent*, Engine::Transform*> OnGateEntered;
    static inline Engine::Event<GateComponent*, Engine::Transform*> OnGateExited;

    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    Engine::Animator* GetAnimator() const { return animator.Get(); }
    // Who stands in the gate; characters destroyed inside drop out.
    std::vector<Engine::Ref<Engine::Transform>>& GetClients() { return clients; }

private:
    Engine::Ref<Engine::Animator> animator;
    std::vector<Engine::Ref<Engine::Transform>> clients;
};

class GateSystem : public Tavrin::GameSystem {
public:
    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }
    void OpenGates(GateComponent* gate, Engine::Transform* node);
    void CloseGates(GateComponent* gate, Engine::Transform* node);

private:
    void Subscribe(bool on);
};

// A trigger volume on a child of a character: whoever stays inside it pushes the character away.
class PushComponent : public Engine::Component {
public:
    // (pusher: the trigger's parent, pushed: the collider's node), every physics step.
    static inline Engine::Event<Engine::Transform*, Engine::Transform*> OnPushAction;

    void OnTriggerStay(Engine::Collider& other) override;
};

class PushingSystem : public Tavrin::GameSystem {
public:
    float pushSpeed = 1;

    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }
    // The pusher steps along the floor away from the pushed one.
    void ProcessPushing(Engine::Transform* pusher, Engine::Transform* pushed);

private:
    void Subscribe(bool on);
};

// A random look for a non-player character: one of its alternative models, and one of the materials
// on that model's skinned mesh.
class CharacterComponent : public Engine::Component {
public:
    std::vector<Engine::Material> materials;
    // The models to pick from; the scene leaves them inactive.
    std::vector<Engine::Ref<Engine::GameObject>> characters;

    void Awake() override;
    // One of `characters`, drawn uniformly; null when there are none.
    Engine::GameObject* GetRandomCharacter() const;
};

// A gentle nod of a camera about its local x axis.
class HeadbobComponent : public Engine::Component {
public:
    float speed = 2;
    // Degrees.
    float amplitude = 0.2f;

    void Awake() override { defaultAngle = transform().localEulerAngles(); }
    void Update() override;

private:
    Engine::Vector3 defaultAngle;
};

// The 45° turn about the vertical axis of an isometric view.
struct Helpers {
    static Engine::Vector3 ToIso(const Engine::Vector3& v);
};
