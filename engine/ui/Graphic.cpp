/*
 * Nothing is cached here: each call looks up the transform, parent canvas or group alpha afresh.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>(true);
}

float Graphic::EffectiveAlpha() const {
    // The factors multiply: 0.5 under a group alpha of 0.5 gives 0.25.
    return color_.a * CanvasGroup::Alpha(gameObject());
}

} // namespace Engine
