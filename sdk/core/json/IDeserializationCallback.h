#pragma once

namespace Velmora {

// Told once an object has been filled from JSON.
class IDeserializationCallback {
public:
    virtual ~IDeserializationCallback() = default;
    virtual void OnDeserialization() = 0;
};

} // namespace Velmora
