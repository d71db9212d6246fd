/*
 * Keeps the lists of enabled cameras, virtual cameras and brains, and runs the camera step of each
 * frame. Components enter and leave through Add and Remove, and the lists hold references that may
 * go null, so lookups check each one before use. AfterLateUpdate prunes the lists, places the live
 * virtual cameras, picks the best one and hands it to every brain.
 */
#include "engine/camera/CameraModule.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

#include <algorithm>

namespace Engine {

CameraModule::CameraModule(World& world) : WorldModule(world) {}
CameraModule::~CameraModule() = default;

template <class T> void CameraModule::Prune(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r || !r->isActiveAndEnabled(); });
}

template <class T> static void AddOnce(std::vector<Ref<T>>& list, T& item) {
    // Compares identity, so adding an item twice keeps its first place in the list.
    for (const Ref<T>& r : list)
        if (r.Identity() == &item) return;
    list.emplace_back(&item);
}

template <class T> static void RemoveItem(std::vector<Ref<T>>& list, const T& item) {
    // Sweeps out null references along with the item itself.
    std::erase_if(list, [&](const Ref<T>& r) { return r.Identity() == &item || !r; });
}

void CameraModule::Add(Camera& camera) {
    AddOnce(cameras_, camera);
}
void CameraModule::Remove(Camera& camera) {
    RemoveItem(cameras_, camera);
}
void CameraModule::Add(CameraBrain& brain) {
    AddOnce(brains_, brain);
}
void CameraModule::Remove(CameraBrain& brain) {
    RemoveItem(brains_, brain);
}

void CameraModule::Add(VirtualCamera& camera) {
    // The number is renewed even if the camera is already listed, so it then wins ties although
    // its place in the list is unchanged. Counting starts at 1, as Remove resets the number to 0.
    camera.activation_ = nextActivation_++;
    AddOnce(virtualCameras_, camera);
}

void CameraModule::Remove(VirtualCamera& camera) {
    camera.activation_ = 0;
    RemoveItem(virtualCameras_, camera);
}

bool CameraModule::Usable(const Camera& camera) {
    return camera.isActiveAndEnabled();
}

std::vector<Camera*> CameraModule::Cameras() const {
    std::vector<Camera*> out;
    FindCamera([&](Camera& c) {
        out.push_back(&c);
        // Refusing every camera makes FindCamera visit the whole list, so its filtering is reused
        // here.
        return false;
    });
    return out;
}

template <class F> void CameraModule::ForEachLive(F&& call) const {
    for (const Ref<VirtualCamera>& r : virtualCameras_)
        if (VirtualCamera* c = r.Get(); c && c->isLive()) call(*c);
}

std::vector<VirtualCamera*> CameraModule::LiveVirtualCameras() const {
    std::vector<VirtualCamera*> out;
    ForEachLive([&](VirtualCamera& c) { out.push_back(&c); });
    return out;
}

VirtualCamera* CameraModule::HighestPriority() const {
    VirtualCamera* best = nullptr;
    ForEachLive([&](VirtualCamera& c) {
        // Between two cameras of priority 10 with activations 3 and 7, the one with 7 wins,
        // whatever their order in the list.
        if (!best || c.priority > best->priority ||
            (c.priority == best->priority && c.activation_ > best->activation_))
            best = &c;
    });
    return best;
}

void CameraModule::AfterLateUpdate() {
    // Pruning comes first so that the loops below start from enabled components.
    Prune(cameras_);
    Prune(virtualCameras_);
    Prune(brains_);
    // Placing a camera calls no component hook, so the list cannot change under the loop.
    ForEachLive([](VirtualCamera& c) { c.UpdatePlacement(); });
    // Chosen after placement, because Drive reads the camera's state and should see this frame's
    // pose. It is null when no virtual camera is live, and the brains are still driven so that
    // they can drop the one they showed.
    VirtualCamera* best = HighestPriority();
    const float deltaTime = world().clock().deltaTime;
    // A brain's hooks are not called from here, so the list cannot change under the loop.
    for (const Ref<CameraBrain>& r : brains_)
        if (CameraBrain* brain = r.Get()) brain->Drive(best, deltaTime);
}

} // namespace Engine
