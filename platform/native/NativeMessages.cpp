#include "platform/native/NativeMessages.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/threads/MainThread.h"
#include "platform/native/NativeRegistry.h"

namespace Platform::Native {

void NativeMessages::Send(std::string objectName, std::string method, std::string text) {
    NativeCall call;
    call.kind = NativeCallKind::Message;
    call.classPath = objectName;
    call.method = method;
    call.args = {JValue(text).Render()};
    NativeRegistry::Current().journal().Record(std::move(call));

    Engine::MainThread::Post(
        [objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
            Engine::GameObject* target =
                Engine::World::CurrentOrNull() ? Engine::GameObject::Find(objectName) : nullptr;
            if (!target) {
                Engine::Log::Warning("Native message " + method + " dropped: no scene object named " +
                                     objectName);
                return;
            }
            if (!target->SendMessage(method, text))
                Engine::Log::Warning("Native message " + method + " to " + objectName + " has no receiver");
        });
}

} // namespace Platform::Native
