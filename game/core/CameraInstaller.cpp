/*
 * Records every chosen camera's lens value once, then computes each scaled lens from that record.
 * Start fills the record and calls Resize; AddCamera extends it later. With scaleFOV off, none of
 * the three touches a lens.
 */
#include "game/core/CameraInstaller.h"

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tavrin {

// Virtual cameras have one lens for both kinds; the main camera tells which one is shown.
bool CameraInstaller::Orthographic() {
    // Without a main camera the answer is false, so the field of view is the value read and
    // written.
    Engine::Camera* main = Engine::Camera::main();
    return main && main->orthographic;
}

float CameraInstaller::Lens(const Engine::VirtualCamera& camera) {
    return Orthographic() ? camera.lens.orthographicSize : camera.lens.fieldOfView;
}

void CameraInstaller::Start() {
    if (!scaleFOV) return;
    std::vector<Engine::VirtualCamera*> found;
    if (allCameras) {
        found = Engine::FindObjectsOfType<Engine::VirtualCamera>(true);
    } else {
        for (const auto& camera : cameras)
            if (camera) found.push_back(camera.Get());
    }
    // The lenses must be read before Resize overwrites them. The clear keeps a camera from being
    // listed twice if Start runs again.
    fovDictionary.clear();
    for (Engine::VirtualCamera* camera : found)
        fovDictionary.emplace_back(camera, Lens(*camera));
    Resize();
}

void CameraInstaller::Resize() {
    if (!scaleFOV) {
        Engine::Log::Info("Resize is disabled in Installer's settings");
        return;
    }
    int width = Engine::Screen::width(), height = Engine::Screen::height();
    // Both aspects are divisors or factors below, so zero sizes stop here; the negated comparisons
    // also reject NaN.
    if (width <= 0 || height <= 0 || !(targetResolution.x > 0) || !(targetResolution.y > 0)) {
        Engine::Log::Warning("Camera lenses are not scaled: the screen or the target resolution has no size");
        return;
    }
    float c = static_cast<float>(width) / static_cast<float>(height);
    float t = targetResolution.x / targetResolution.y;
    // std::clamp is undefined when the upper bound is below the lower one; the max rules that out.
    if (clampAspectRatio) t = std::clamp(t, screenRatioClamp.x, std::max(screenRatioClamp.x, screenRatioClamp.y));
    Engine::Log::Info(Engine::Invariant::Format("Current screen size is {0}x{1}. Aspect ratio is {2}", width, height, c));
    bool orthographic = Orthographic();
    constexpr float kToRadians = std::numbers::pi_v<float> / 180.f;
    for (auto& [camera, value] : fovDictionary) {
        if (!camera) continue;
        // Scales the tangent of the half angle by target aspect over screen aspect. For a
        // 1080x1920 target (0.5625) on a 1080x2400 screen (0.45) the factor is 1.25, so 60 degrees
        // becomes about 71.6. Equal aspects return the recorded value, and repeated calls don't
        // compound.
        float scaled = 2.f * std::atan(t * std::tan(value * kToRadians / 2.f) / c) / kToRadians;
        if (orthographic)
            camera->lens.orthographicSize = scaled;
        else
            camera->lens.fieldOfView = scaled;
    }
}

void CameraInstaller::AddCamera(Engine::VirtualCamera& camera, bool resize) {
    if (!scaleFOV) return;
    for (const auto& [known, value] : fovDictionary) {
        if (known.Get() == &camera) {
            Engine::Log::Info("Camera was already added");
            return;
        }
    }
    // The lens as it is now becomes the unscaled reference, so the camera must not have been
    // rescaled beforehand.
    fovDictionary.emplace_back(&camera, Lens(camera));
    if (resize) Resize();
}

} // namespace Tavrin
