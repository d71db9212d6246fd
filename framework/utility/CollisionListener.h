/*
 * Forwards the physics callbacks of its object to four events, one each for entering and leaving a
 * contact or a trigger. Listeners receive the other side's transform by reference.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace Tavrin {

// Relays the contacts and trigger volume of its object as events carrying the other body's placement.
class CollisionListener : public Engine::Component {
public:
    Engine::Event<Engine::Transform&> CollisionEnterEvent;
    Engine::Event<Engine::Transform&> CollisionExitEvent;
    Engine::Event<Engine::Transform&> TriggerEnterEvent;
    Engine::Event<Engine::Transform&> TriggetExitEvent;

    void OnCollisionEnter(Engine::Collision& c) override {
        // A collision may come without a transform; as the event passes a reference, such a
        // contact is dropped instead of raised.
        if (c.transform) CollisionEnterEvent.Raise(*c.transform);
    }
    void OnCollisionExit(Engine::Collision& c) override {
        if (c.transform) CollisionExitEvent.Raise(*c.transform);
    }
    void OnTriggerEnter(Engine::Collider& other) override { TriggerEnterEvent.Raise(other.transform()); }
    void OnTriggerExit(Engine::Collider& other) override { TriggetExitEvent.Raise(other.transform()); }
};

} // namespace Tavrin
