#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/GameSystemWithScreen.h"
#include "game/core/ItemType.h"
#include "game/core/PopupTextUI.h"

// The floating money texts over storages that pay: they rise every frame and shrink away after
// their lifetime, back into the pool.
class PopupSystem : public Tavrin::GameSystemWithScreen<PopupScreenUI>, public Tavrin::IIniting, public Tavrin::IUpdating {
public:
    Engine::Ref<Engine::GameObject> popupPrefab;
    float lifeTime = 2;
    // Per frame, in interface units.
    float popupSpeed = 4;
    // Per frame while shrinking.
    float scaleSpeed = 0.9f;

    static inline PopupSystem* i = nullptr;

    ~PopupSystem() override;
    void OnInit() override;
    void OnUpdate() override;

    void CreateItemPopup(ItemType itemType, int itemAmount, Engine::Transform* itemTransform);

private:
    Engine::Ref<Engine::Camera> mainCamera;
};
