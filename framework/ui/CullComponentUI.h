#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// A list entry the off-screen culling may hide.
class CullComponentUI : public Engine::Component {
public:
    bool isEnabled = true;
    Engine::Ref<Engine::RectTransform> rectTransform;

    bool IsEnabled() const { return isEnabled; }
    // Its own rectangle unless one was given.
    Engine::RectTransform* GetRectTransform() const;
    // Shows or hides the entry's content; the entry itself keeps its place in its layout.
    void SetEnabled(bool visible);
};

// Every frame, shows the collected entries that overlap the viewport and hides the others.
class OffScreenCullUI : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> viewportRectangle;
    std::vector<Engine::Ref<CullComponentUI>> componentsToCull;

    void Awake() override;
    void Update() override;
};

