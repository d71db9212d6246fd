#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The fill model of a storage stage: the children of `contents`, shown in order as it fills.
class VisualFillingComponent : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> contents;

    // Hides every piece, then shows the first n (never more than there are).
    void ActivateVisualFilling(int n);
    Engine::GameObject* GetContents() const { return contents.Get(); }
    int PieceCount() const;
};
