/*
 * Small scene behaviours: gates, characters pushing apart, random looks, a nodding camera and an
 * isometric turn. Gates and pushing are split in two: the component only turns a physics trigger
 * callback into a static event, and the matching system, subscribed while enabled, acts on it. The
 * gate's list of clients lives in the component but is changed by the system. The remaining pieces
 * work alone.
 */
#include "game/core/Props.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/Renderer.h"
#include "game/core/MoveComponent.h"

#include <algorithm>
#include <cmath>

void GateComponent::Awake() {
    animator = Engine::Ref<Engine::Animator>(GetComponent<Engine::Animator>());
    if (animator) animator->speed = gatesSpeed;
}

void GateComponent::OnTriggerEnter(Engine::Collider& other) {
    OnGateEntered.Raise(this, &other.transform());
}

void GateComponent::OnTriggerExit(Engine::Collider& other) {
    OnGateExited.Raise(this, &other.transform());
}

void GateSystem::Subscribe(bool on) {
    GateComponent::OnGateEntered.Remove(this, &GateSystem::OpenGates);
    GateComponent::OnGateExited.Remove(this, &GateSystem::CloseGates);
    if (!on) return;
    GateComponent::OnGateEntered.Add(this, &GateSystem::OpenGates);
    GateComponent::OnGateExited.Add(this, &GateSystem::CloseGates);
}

void GateSystem::OpenGates(GateComponent* gate, Engine::Transform* node) {
    if (!gate) return;
    auto& clients = gate->GetClients();
    // Entries whose object has been destroyed are dropped first, as no exit may ever arrive for
    // them.
    std::erase_if(clients, [](const auto& c) { return !c; });
    // A node is listed once however many of its colliders enter, so its first exit removes it. The
    // open trigger is set on every entry, even with others inside.
    if (std::none_of(clients.begin(), clients.end(), [&](const auto& c) { return c.Get() == node; }))
        clients.emplace_back(node);
    if (auto* animator = gate->GetAnimator()) animator->SetTrigger("triggerOpen");
}

void GateSystem::CloseGates(GateComponent* gate, Engine::Transform* node) {
    if (!gate) return;
    auto& clients = gate->GetClients();
    size_t before = clients.size();
    std::erase_if(clients, [&](const auto& c) { return !c || c.Get() == node; });
    // An exit that removes nothing must not close the gate. With A and B inside, A leaving takes
    // the count from 2 to 1 and the gate stays open; B leaving makes it 0 and closes it.
    if (clients.size() == before) return;
    if (clients.empty())
        if (auto* animator = gate->GetAnimator()) animator->SetTrigger("triggerClose");
}

void PushComponent::OnTriggerStay(Engine::Collider& other) {
    if (Engine::Transform* pusher = transform().parent()) OnPushAction.Raise(pusher, &other.transform());
}

void PushingSystem::Subscribe(bool on) {
    PushComponent::OnPushAction.Remove(this, &PushingSystem::ProcessPushing);
    if (on) PushComponent::OnPushAction.Add(this, &PushingSystem::ProcessPushing);
}

void PushingSystem::ProcessPushing(Engine::Transform* pusher, Engine::Transform* pushed) {
    if (!pusher || !pushed) return;
    auto* move = pusher->GetComponent<MoveComponent>();
    if (!move || !pusher->GetComponent<Engine::CharacterController>()) return;
    // Two characters on one spot have no direction between them: the push is zero, not NaN.
    Engine::Vector3 direction = (pusher->position() - pushed->position()).normalized();
    // Flattened after normalizing, so a height difference weakens the push: an offset of (3, 4, 0)
    // becomes (0.6, 0.8, 0) and then (0.6, 0, 0).
    direction.y = 0;
    move->MoveCustom(direction, pushSpeed);
}

void CharacterComponent::Awake() {
    Engine::GameObject* model = GetRandomCharacter();
    if (!model) {
        Engine::Log::Warning("CharacterComponent on " + gameObject().name() + " has no characters; its model stays");
        return;
    }
    model->SetActive(true);
    // The model is already active here, so an empty material list just keeps its own material.
    if (materials.empty()) return;
    if (auto* mesh = model->GetComponentInChildren<Engine::SkinnedMeshRenderer>(true))
        mesh->SetMaterial(materials[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(materials.size())))]);
}

Engine::GameObject* CharacterComponent::GetRandomCharacter() const {
    if (characters.empty()) return nullptr;
    // Relies on the integer Range leaving out its upper bound: three models give indices 0 to 2.
    return characters[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(characters.size())))].Get();
}

void HeadbobComponent::Update() {
    // Computed from the stored starting angle rather than added to the current one, so no error
    // builds up. The defaults swing 0.2 degrees either way about every 3.14 s.
    float x = defaultAngle.x + amplitude * std::sin(speed * Engine::Time::time());
    transform().SetLocalEulerAngles({x, defaultAngle.y, defaultAngle.z});
}

Engine::Vector3 Helpers::ToIso(const Engine::Vector3& v) {
    // Built on the first call and shared by later ones.
    static const Engine::Matrix4x4 iso = Engine::Matrix4x4::Rotate(Engine::Quaternion::Euler(0, 45, 0));
    return iso.MultiplyPoint3x4(v);
}
