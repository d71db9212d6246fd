#pragma once

#include "sdk/core/io/IWebRequestPayload.h"

#include <string>
#include <utility>
#include <vector>

namespace Velmora::Web {

// Form parameters appended to the address of a GET request.
class UrlEncodedPayload : public IWebRequestPayload {
public:
    explicit UrlEncodedPayload(std::string payload = {}) : payload_(std::move(payload)) {}

    // "?name=value&name=value", each value escaped as URI data; no parameters give an empty text.
    static UrlEncodedPayload
    CreateFromDictionary(const std::vector<std::pair<std::string, std::string>>& parameters);
    // Percent-encodes every byte outside the unreserved set (letters, digits, "-", "_", ".", "~").
    static std::string EscapeDataString(std::string_view text);

    std::string Payload() const override { return payload_; }
    std::string ContentType() const override { return "application/x-www-form-urlencoded"; }
    std::string DefaultMethod() const override { return "GET"; }
    bool AttachToUri() const override { return true; }
    std::optional<std::vector<uint8_t>> BinaryData() const override { return std::nullopt; }

private:
    std::string payload_;
};

} // namespace Velmora::Web
