/*
 * Gathers the stick's images at start so that one call can fade them together.
 */
#include "game/core/CustomJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void CustomJoystick::Start() {
    FloatingJoystick::Start();
    images.clear();
    if (Engine::Transform* first = transform().GetChild(0))
        for (Engine::Image* image : first->GetComponentsInChildren<Engine::Image>(true))
            images.emplace_back(image);
    // Comes after the base class's Start, so the base ends up visible whatever that call did to
    // it.
    if (Engine::RectTransform* base = background()) base->gameObject().SetActive(true);
}

void CustomJoystick::SetAlpha(float alpha) {
    const Engine::Color color{1, 1, 1, alpha};
    // Images already in that colour are left alone, so repeated calls are cheap.
    for (const auto& image : images)
        if (image && image->color() != color) image->SetColor(color);
}
