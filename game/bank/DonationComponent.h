#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ClientComponent;
class GrabComponent;
class StackComponent;

// The hand-over trigger of a customer, on a child of it: a grabber that touches it takes the
// customer's items one by one while it has room.
class DonationComponent : public Engine::Component {
public:
    static constexpr float kTurnTime = 0.2f;
    static constexpr float kLeaveWait = 1;

    void Awake() override;

    StackComponent* GetStack() const { return stackComponent.Get(); }
    ClientComponent* GetClient() const { return clientComponent.Get(); }
    // Hands the top item to the grabber; the emptied customer turns to it, cheers and leaves.
    void DonateFromStack(GrabComponent* grabber);

private:
    Engine::Ref<StackComponent> stackComponent;
    Engine::Ref<ClientComponent> clientComponent;
};
