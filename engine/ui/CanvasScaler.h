#pragma once

#include "engine/core/Component.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Canvas;
class TypeRegistry;

// Sets the scale factor of the canvas on the same object. ScaleWithScreenSize keeps a layout made for
// referenceResolution: with MatchWidthOrHeight the scale is 2^lerp(log2(w/refW), log2(h/refH), match),
// so match 0 follows the width and 1 the height; Expand takes the smaller ratio, Shrink the larger.
//
// Files and copies write the fields raw; the accessors read them as the setters would have kept them.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode mode);
    // The scale of ConstantPixelSize; one that is not positive is refused (reads as 1).
    float scaleFactor() const { return scaleFactor_ > 0.f ? scaleFactor_ : 1.f; }
    void SetScaleFactor(float factor);
    // Both sides positive, else refused (reads as the default).
    Vector2 referenceResolution() const;
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    float matchWidthOrHeight() const { return Mathf::Clamp01(match_); }
    void SetMatchWidthOrHeight(float match); // clamped to 0..1

    // The scale this scaler gives at the current screen size.
    float ComputeScaleFactor() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterUiTypes(TypeRegistry& registry);
    void Apply();

    static constexpr Vector2 kDefaultReference{800.f, 600.f};

    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.f;
    Vector2 referenceResolution_ = kDefaultReference;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.f;
};

} // namespace Engine
