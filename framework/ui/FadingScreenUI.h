#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIScreen.h"

// The darkening overlay drawn just beneath a panel, blocking the input behind it.
class FadingScreenUI : public Tavrin::UIScreen {
public:
    Engine::Ref<Engine::Image> fadeImage;
    Engine::Color fadeColor{0, 0, 0, 0.5f};

    static inline Engine::Ref<FadingScreenUI> i;
    int defaultIndex = 0;
    bool isFaded = false;

    void Subscribe() override;
    void FadeIn(float seconds, Engine::Transform& target);
    void FadeOut(float seconds);

private:
    void TweenTo(Engine::Color end, float seconds, bool faded);
};

