#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <functional>

namespace Engine {

class RectTransform;
class TypeRegistry;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a UI tree, on an object with a RectTransform. Its graphics draw, and take pointer
// input, in hierarchy order (later siblings on top); canvases draw by sortingOrder.
//
// A root screen-overlay canvas drives its own RectTransform: it covers the screen (Screen) divided by
// the scale factor, scaled by it, centred on the screen, so world space under it is screen pixels
// with the origin at the bottom-left. A world-space canvas is placed like any object and needs a
// camera to map between its plane and the screen.
//
// A canvas inside another canvas belongs to the outer one's tree; with overrideSorting it sorts by its
// own sortingOrder.
class Canvas : public Component {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    // The scale in use: the CanvasScaler's when one is enabled on this object, else the one set here.
    float scaleFactor() const;
    void SetScaleFactor(float factor);

    bool isRootCanvas() const;
    // The outermost canvas of this tree (this one when it is the root).
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const { return const_cast<Canvas*>(this)->rootCanvas(); }
    RectTransform* rectTransform() const;

    // The camera of a world-space canvas: any object with `Vector3 WorldToScreenPoint(const Vector3&)
    // const` and `Ray ScreenPointToRay(const Vector3&) const`, held weakly. Null clears it.
    template <class C> void SetWorldCamera(C* camera) {
        if (!camera) {
            SetWorldCameraFunctions(nullptr, {}, {});
            return;
        }
        SetWorldCameraFunctions(
            camera, [camera](const Vector3& p) { return Vector3(camera->WorldToScreenPoint(p)); },
            [camera](const Vector2& p) { return Ray(camera->ScreenPointToRay(Vector3(p.x, p.y, 0.f))); });
    }
    template <class C> C* worldCamera() const { return dynamic_cast<C*>(camera_.Get()); }
    bool hasWorldCamera() const { return static_cast<bool>(camera_); }
    // False without a live camera.
    bool WorldToScreenPoint(const Vector3& world, Vector3& screen) const;
    bool ScreenPointToRay(Vector2 screenPoint, Ray& ray) const;

    // Re-applies the screen, scale and placement to a root overlay canvas; the engine calls it when one
    // of them changes.
    void UpdateRootLayout();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterUiTypes(TypeRegistry& registry);
    void SetWorldCameraFunctions(Object* camera, std::function<Vector3(const Vector3&)> toScreen,
                                 std::function<Ray(const Vector2&)> toRay);

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.f;
    Ref<Object> camera_;
    std::function<Vector3(const Vector3&)> toScreen_;
    std::function<Ray(const Vector2&)> toRay_;
};

} // namespace Engine
