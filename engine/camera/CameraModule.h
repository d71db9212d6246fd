#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Camera;
class CameraBrain;
class VirtualCamera;

// The world module of cameras: knows the enabled cameras (for Camera::main), the live virtual cameras
// and the brains. After LateUpdate it places every live virtual camera on its target, then lets each
// brain drive its camera from the virtual camera it shows.
class CameraModule final : public WorldModule {
public:
    explicit CameraModule(World& world);
    ModuleOrder order() const override { return ModuleOrder::Cameras; }
    ~CameraModule() override;

    static CameraModule& Of(World& world) { return world.Module<CameraModule>(); }

    void AfterLateUpdate() override;

    // Enabled cameras on active objects, in the order they were enabled.
    std::vector<Camera*> Cameras() const;
    // The first of them that `match` accepts, without building the list (Camera::main runs per frame).
    template <class F> Camera* FindCamera(F&& match) const;
    // Enabled virtual cameras on active objects, in the order they were enabled.
    std::vector<VirtualCamera*> LiveVirtualCameras() const;
    // The live virtual camera a brain would show: the highest priority, ties to the one activated last.
    VirtualCamera* HighestPriority() const;

    // Called by the components as they are enabled and disabled.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

private:
    static bool Usable(const Camera& camera);
    // Every live virtual camera in activation order, without building a list.
    template <class F> void ForEachLive(F&& call) const;
    template <class T> static void Prune(std::vector<Ref<T>>& list);

    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<VirtualCamera>> virtualCameras_;
    std::vector<Ref<CameraBrain>> brains_;
    uint64_t nextActivation_ = 1;
};

template <class F> Camera* CameraModule::FindCamera(F&& match) const {
    for (const Ref<Camera>& r : cameras_)
        if (Camera* c = r.Get(); c && Usable(*c) && match(*c)) return c;
    return nullptr;
}

} // namespace Engine
