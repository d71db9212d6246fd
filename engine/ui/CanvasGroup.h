#pragma once

#include "engine/core/Component.h"

namespace Engine {

class GameObject;
class TypeRegistry;

// Settings shared by a whole subtree: alpha multiplies the graphics' alpha, interactable false makes
// every selectable below non-interactable, blocksRaycasts false makes the subtree transparent to
// pointers. Groups nest: a subtree is interactable only when every enabled group above agrees.
class CanvasGroup : public Component {
public:
    // Clamped to 0..1 (when read as well: files and copies write the field raw).
    float alpha() const;
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

    // What the enabled groups on `go` and above say.
    static bool AllowsInteraction(const GameObject& go);
    static bool AllowsRaycasts(const GameObject& go);
    static float Alpha(const GameObject& go);

private:
    friend void RegisterUiTypes(TypeRegistry& registry);
    template <class F> static void ForEachEnabledAbove(const GameObject& go, F&& visit);
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

} // namespace Engine
