#pragma once

#include <string>

namespace Platform::Native {

// Messages from native code to named scene objects (object name, method name, one text).
class NativeMessages {
public:
    // Safe from any thread. Delivered at the next main-thread drain through GameObject::Find(object)
    // and SendMessage(method, text); a missing object or one without a receiver is logged and the
    // message dropped.
    static void Send(std::string objectName, std::string method, std::string text);
};

} // namespace Platform::Native
