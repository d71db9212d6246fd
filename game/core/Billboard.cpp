/*
 * Copies the camera's direction instead of aiming at its position, keeping labels parallel to the
 * screen.
 */
#include "game/core/Billboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void Billboard::LateUpdate() {
    if (!_Camera || !_Camera->gameObject().activeInHierarchy()) return;
    transform().SetForward(_Camera->transform().forward());
}
