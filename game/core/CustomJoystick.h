#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"

#include <vector>

// The game's on-screen stick. Unlike the plain floating stick it shows its base where the scene put
// it until the first touch, so the player sees where to press; it can also fade out entirely while
// something else owns the player.
class CustomJoystick : public Engine::FloatingJoystick {
public:
    void Start() override;
    // Every collected image becomes white with that alpha.
    void SetAlpha(float alpha);
    // As a release: axes 0, base hidden.
    void ResetPointer() { Reset(); }
    const std::vector<Engine::Ref<Engine::Image>>& GetImages() const { return images; }

private:
    // The base and handle graphics: every image under the first child, collected at start.
    std::vector<Engine::Ref<Engine::Image>> images;
};
