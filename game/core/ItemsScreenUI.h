/*
 * Declares the screen that supplies the holder and template of the currency panels and moves the
 * stack-full label in and out.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIScreen.h"

// The HUD of currencies and of the stack-full label.
class ItemsScreenUI : public Tavrin::UIScreen {
public:
    Engine::Ref<Engine::Transform> itemHolder;
    Engine::Ref<Engine::GameObject> itemPanelTemplate;
    Engine::Ref<Engine::RectTransform> maxTextTransform;
    // Switches when a slide begins, not when it ends.
    bool isShown = false;
    Engine::Vector2 textPosition;
    // Derived from textPosition in Start, so a later layout change does not move it.
    Engine::Vector2 textDisplacedPosition;

    void Start() override;

    Engine::Transform* GetItemHolder() const { return itemHolder.Get(); }
    Engine::GameObject* GetItemPanelTemplate() const { return itemPanelTemplate.Get(); }
    void ShowMaxStackText();
    void HideMaxStackText();
};
