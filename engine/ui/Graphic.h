#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

class Canvas;
class RectTransform;
class TypeRegistry;

// Base of everything drawn on a canvas. A raycast target takes pointer input over its rectangle and
// hides what lies behind it; one that is not lets pointers through.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // Null when the object has a plain Transform.
    RectTransform* rectTransform() const;
    // The nearest canvas up the hierarchy, if any.
    Canvas* canvas() const;
    // The colour's alpha times the alpha of the enabled canvas groups above.
    float EffectiveAlpha() const;

private:
    friend void RegisterUiTypes(TypeRegistry& registry);
    Color color_ = Color::white;
    bool raycastTarget_ = true;
};

} // namespace Engine
