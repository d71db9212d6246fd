#pragma once

#include "engine/core/Component.h"
#include "engine/core/OrderedSet.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIScreen.h"

// The screen the floating texts are parented under.
class PopupScreenUI : public Tavrin::UIScreen {};

// One pooled floating text of the HUD.
class PopupTextUI : public Engine::Component {
public:
    Engine::Ref<Engine::Text> popupText;
    float lifeTime = 0;

    // Every living text, pooled ones included; a destroyed text leaves it.
    static inline Engine::OrderedSet<PopupTextUI*> Hashset;

    void Awake() override;
    void OnDestroy() override { Hashset.Remove(this); }
    ~PopupTextUI() override { Hashset.Remove(this); }

    // The text's lifetime is not over yet (the engine's own liveness is Object::IsAlive).
    bool IsAlive() const;
    void SetLifetime(float seconds);
    Engine::Text* GetText() const { return popupText.Get(); }
    Engine::RectTransform* GetRectTransform() const { return rectTransform.Get(); }

private:
    Engine::Ref<Engine::RectTransform> rectTransform;
};
