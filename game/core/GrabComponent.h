#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "framework/core/GameSystem.h"

class DonationComponent;
class ItemComponent;
class StackComponent;

// The box trigger of a carrier, on a child of it: drop zones find carriers by it, and items handed
// over reach the carrier's stack through it.
class GrabComponent : public Engine::Component {
public:
    // The player's stack became full through a grab.
    static inline Engine::Event<> OnPlayerStackFilled;
    // Every enabled grabber.
    static inline Engine::OrderedSet<GrabComponent*> Hashset;

    void Awake() override;
    void OnEnable() override { Hashset.Add(this); }
    void OnDisable() override { Hashset.Remove(this); }
    ~GrabComponent() override { Hashset.Remove(this); }
    // A customer's hand-over trigger hands over everything it carries, while this stack has room.
    void OnTriggerEnter(Engine::Collider& other) override;

    void GrabItem(ItemComponent* item);
    // The size first, then the centre; nothing without a box.
    void SetSize(const Engine::Vector3& center, const Engine::Vector3& size);
    void SetBonusCollector(bool value) { isBonusCollector = value; }
    bool IsBonusCollector() const { return isBonusCollector; }
    bool IsPlayer() const { return isPlayer; }
    Engine::BoxCollider* GetCollider() const { return colliderComponent.Get(); }
    StackComponent* GetStack() const;
    Engine::Transform* GetNpcTransform() const { return npcTransform.Get(); }
    DonationComponent* GetDonation() const { return donationComponent.Get(); }

private:
    bool isPlayer = false;
    bool isBonusCollector = false;
    Engine::Ref<Engine::Transform> npcTransform;
    Engine::Ref<Engine::BoxCollider> colliderComponent;
    Engine::Ref<StackComponent> stackComponent;
    // The hand-over trigger last entered.
    Engine::Ref<DonationComponent> donationComponent;
};

// A floor zone inside which the player's grab box is wider.
class GrabmodifierComponent : public Engine::Component {
public:
    // Width and depth of the player's grab box inside the zone.
    float grabSizeScale = 1;

    static inline Engine::Event<float> OnGrabzoneEnter;
    static inline Engine::Event<> OnGrabzoneExit;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
};

// Resizes the player's grab box as the player enters and leaves grab zones.
class GrabmodifierSystem : public Tavrin::GameSystem {
public:
    // The size the player's grab box is authored with, and gets back outside a zone.
    static constexpr float kDefaultSize = 1;

    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }

    void UpscaleGrabber(float scale);
    void DownscaleGrabber();

private:
    void Subscribe(bool isSubbing);
    void ResizePlayerGrabber(const Engine::Vector3& size);
};
