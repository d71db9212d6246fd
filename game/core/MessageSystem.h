#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameSystem.h"

#include <string>

// The toast panel: one at a time, at most one new toast per 2.4 s.
class MessageSystem : public Tavrin::GameSystem, public Tavrin::IIniting, public Tavrin::IUpdating {
public:
    static constexpr float kCooldown = 2.4f;

    Engine::Ref<Engine::RectTransform> messageAnchor;
    float messageLifetime = 3;
    // Its first child carries the text label.
    Engine::Ref<Engine::GameObject> messageTemplate;
    float nextMessage = 0;
    // Read-only copies of the run record, for the inspector.
    bool isUpgradesMenuOpen = false;
    bool isUpgradesShopMenuOpen = false;
    bool isUpgradesHubMenuOpen = false;

    static inline MessageSystem* i = nullptr;

    ~MessageSystem() override;
    void OnInit() override { i = this; }
    void OnUpdate() override;

    void CreateMessage(const std::string& text);
    // Run by hand from the scene.
    void DebugMessage() { CreateMessage("BRUH"); }
    Engine::Transform* GetCurrentMessage() const { return currentMessage.Get(); }

private:
    Engine::Ref<Engine::Transform> currentMessage;
};
