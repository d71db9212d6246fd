#pragma once

#include <memory>

namespace Velmora {
class PropertyTree;
}

namespace Velmora::Serialization::Json {

// A class that stands for itself in JSON through a tree of its own making. Register it with
// .Interface<ICustomJsonSerialization>() so the serializer finds it.
class ICustomJsonSerialization {
public:
    virtual ~ICustomJsonSerialization() = default;
    virtual std::shared_ptr<PropertyTree> Serialize() const = 0;
    virtual void Deserialize(const PropertyTree& tree) = 0;
};

} // namespace Velmora::Serialization::Json
