#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

class TypeRegistry;

// A sprite drawn over the rectangle. Filled images show fillAmount of it (bars, timers).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    // Clamped to 0..1, NaN counting as 0; reads clamp too, as files and copies write the field raw.
    float fillAmount() const;
    void SetFillAmount(float amount);

    // Gives the rectangle the sprite's own size (the handle's, else the world's sprite table's),
    // anchored at one point. Nothing happens without a sprite or while its size is unknown.
    void SetNativeSize();

private:
    friend void RegisterUiTypes(TypeRegistry& registry);
    Sprite sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.f;
};

} // namespace Engine
