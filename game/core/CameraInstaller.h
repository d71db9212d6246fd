#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <utility>
#include <vector>

namespace Tavrin {

// Rescales the virtual cameras' lenses at start so the scene keeps its horizontal extent on any
// screen shape. The brain copies the live virtual camera's lens every frame, so the virtual cameras
// are the ones scaled.
class CameraInstaller : public Engine::Component {
public:
    static constexpr int kStartPriority = 10;
    int StartPriority() const override { return kStartPriority; }

    bool scaleFOV = false;
    bool allCameras = false;
    bool clampAspectRatio = false;
    std::vector<Engine::Ref<Engine::VirtualCamera>> cameras;
    Engine::Vector2 targetResolution{1080, 1920};
    Engine::Vector2 screenRatioClamp{0, 1};
    // Each camera's lens as the scene set it.
    std::vector<std::pair<Engine::Ref<Engine::VirtualCamera>, float>> fovDictionary;

    void Start() override;
    void Resize();
    void AddCamera(Engine::VirtualCamera& camera, bool resize);

private:
    static bool Orthographic();
    static float Lens(const Engine::VirtualCamera& camera);
};

} // namespace Tavrin
