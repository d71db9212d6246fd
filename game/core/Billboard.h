#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

// A label or icon in the world that always faces the camera. The camera system hands it the main
// camera when it appears; until it has one it keeps the orientation the scene gave it.
class Billboard : public Engine::Component {
public:
    static inline Engine::Event<Billboard*> OnBillboardCreated;

    Engine::Ref<Engine::Camera> _Camera;

    void Start() override { OnBillboardCreated.Raise(this); }
    void LateUpdate() override;
    void SetCamera(Engine::Camera* camera) { _Camera = Engine::Ref<Engine::Camera>(camera); }
};
