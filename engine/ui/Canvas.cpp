/*
 * Fits a root overlay canvas to the screen and maps points through a camera's stored functions.
 * Changes of mode or scale and OnEnable all end in UpdateRootLayout, which decides for itself
 * whether this canvas may be driven, so callers need no checks. Enabling also registers the canvas
 * with the world's EventSystem, and disabling takes it out.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Engine {

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == renderMode_) return;
    renderMode_ = mode;
    UpdateRootLayout();
}

float Canvas::scaleFactor() const {
    if (CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        return scaler->ComputeScaleFactor();
    // Files and copies write the field raw; a scale that is not positive counts as 1.
    return scaleFactor_ > 0.f ? scaleFactor_ : 1.f;
}

void Canvas::SetScaleFactor(float factor) {
    // A zero or negative scale would make the screen-to-canvas mapping singular.
    if (!(factor > 0.f)) return;
    // The negated test above also turns NaN away, since NaN compares false with everything.
    scaleFactor_ = factor;
    UpdateRootLayout();
}

bool Canvas::isRootCanvas() const {
    GameObject* parent = gameObject().parentObject();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

// Climbs to the top without stopping at the first hit, so the last canvas found is the outermost.
Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* go = gameObject().parentObject(); go; go = go->parentObject())
        if (Canvas* c = go->GetComponent<Canvas>()) root = c;
    return *root;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

void Canvas::SetWorldCameraFunctions(Object* camera, std::function<Vector3(const Vector3&)> toScreen,
                                     std::function<Ray(const Vector2&)> toRay) {
    // Set first, because both functions are kept only if the reference is live.
    camera_.Reset(camera);
    toScreen_ = camera_ ? std::move(toScreen) : nullptr;
    toRay_ = camera_ ? std::move(toRay) : nullptr;
}

bool Canvas::WorldToScreenPoint(const Vector3& world, Vector3& screen) const {
    // The functions made by SetWorldCamera hold a raw camera pointer, so the weak reference must
    // be tested before each call. On false, `screen` is left untouched.
    if (!camera_ || !toScreen_) return false;
    screen = toScreen_(world);
    return true;
}

bool Canvas::ScreenPointToRay(Vector2 screenPoint, Ray& ray) const {
    if (!camera_ || !toRay_) return false;
    ray = toRay_(screenPoint);
    return true;
}

void Canvas::UpdateRootLayout() {
    RectTransform* rt = rectTransform();
    if (!rt || !isActiveAndEnabled() || gameObject().destroying_ ||
        renderMode_ != RenderMode::ScreenSpaceOverlay || !isRootCanvas())
        return;
    float s = scaleFactor();
    if (!(s > 0.f)) s = 1.f;
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    rt->SetAnchorMin(Vector2::zero);
    rt->SetAnchorMax(Vector2::zero);
    rt->SetPivot({0.5f, 0.5f});
    // On a 1920x1080 screen with scale 2 the size is 960x540, the local scale 2 and the centre
    // (960, 540).
    rt->SetSizeDelta({w / s, h / s});
    Vector3 scale(s, s, s);
    // This and the two checks below skip writes that would change nothing.
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
    if (rt->rotation() != Quaternion::identity) rt->SetRotation(Quaternion::identity);
    Vector3 centre(w * 0.5f, h * 0.5f, 0.f);
    if (rt->position() != centre) rt->SetPosition(centre);
}

void Canvas::OnEnable() {
    EventSystem::Of(gameObject().world()).Register(*this);
    UpdateRootLayout();
}

void Canvas::OnDisable() {
    if (EventSystem* es = gameObject().world().FindModule<EventSystem>()) es->Unregister(*this);
}

} // namespace Engine
