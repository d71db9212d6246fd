#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

// A sprite drawn over the rectangle. Filled images show fillAmount of it (bars, timers).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount); // clamped to 0..1; NaN counts as 0

    // Gives the rectangle the sprite's own size, anchored at one point. Nothing happens without a
    // sprite or while its size is unknown (zero).
    void SetNativeSize();

private:
    Sprite sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.f;
};

} // namespace Engine
