#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

class TypeRegistry;

// A sprite drawn over the rectangle. Filled images show fillAmount of it (bars, timers); sliced ones
// keep the sprite's borders at their size and stretch the middle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    // How a filled image grows: along an axis, or sweeping round a corner (90), the middle of an
    // edge (180) or the centre (360).
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    // Clamped to 0..1, NaN counting as 0; reads clamp too, as files and copies write the field raw.
    float fillAmount() const;
    void SetFillAmount(float amount);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90, the
    // corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180, the edge: 0 bottom,
    // 1 left, 2 top, 3 right. Radial360, the edge the sweep starts towards: 0 bottom, 1 right, 2 top,
    // 3 left. Reads wrap a value out of range into it.
    int fillOrigin() const;
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    // The direction of a radial fill's sweep as seen on the screen.
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value) { fillClockwise_ = value; }

    // Gives the rectangle the sprite's own size (the handle's, else the world's sprite table's),
    // anchored at one point. Nothing happens without a sprite or while its size is unknown.
    void SetNativeSize();

private:
    friend void RegisterUiTypes(TypeRegistry& registry);
    Sprite sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.f;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

} // namespace Engine
