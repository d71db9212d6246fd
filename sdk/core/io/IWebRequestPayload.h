#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Velmora::Web {

// What a web request sends: a text attached to the address or a body.
class IWebRequestPayload {
public:
    virtual ~IWebRequestPayload() = default;
    virtual std::string Payload() const = 0;
    virtual std::string ContentType() const = 0;
    virtual std::string DefaultMethod() const = 0;
    // True: the payload text is appended to the address.
    virtual bool AttachToUri() const = 0;
    // The body; none for a request without one.
    virtual std::optional<std::vector<uint8_t>> BinaryData() const = 0;
};

} // namespace Velmora::Web
