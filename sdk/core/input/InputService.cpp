#include "sdk/core/input/InputService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/input/InputConfig.h"
#include "sdk/core/locator/Core.h"

namespace Velmora::Input {

void InputService::OnInitialize() {
    std::shared_ptr<InputConfig> config;
    if (auto tree = Core::Config()) config = tree->GetConfigNode<InputConfig>();
    if (!config) config = std::make_shared<InputConfig>();
    if (!config->createEventSystem) return;
    Engine::GameObject& go = Engine::GameObject::Create(EventSystemObjectName, &Core::Scene());
    eventSystem = &go.AddComponent<Engine::EventDispatcher>();
    go.AddComponent<Engine::InputModule>();
}

void InputService::OnDeinitialize() {
    if (eventSystem) Engine::Destroy(eventSystem->gameObject());
    eventSystem = nullptr;
}

} // namespace Velmora::Input
