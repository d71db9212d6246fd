/*
 * Sets each child of the contents object active or inactive in one pass, so an n of zero or less
 * hides them all.
 */
#include "game/core/VisualFillingComponent.h"

#include "engine/core/Transform.h"

int VisualFillingComponent::PieceCount() const {
    return contents ? contents->transform().childCount() : 0;
}

void VisualFillingComponent::ActivateVisualFilling(int n) {
    if (!contents) return;
    Engine::Transform& parent = contents->transform();
    for (int k = 0; k < parent.childCount(); ++k)
        parent.GetChild(k)->gameObject().SetActive(k < n);
}
