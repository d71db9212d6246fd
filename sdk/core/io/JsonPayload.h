#pragma once

#include "sdk/core/io/IWebRequestPayload.h"
#include "sdk/core/json/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Velmora::Serialization::Json {

// A request body holding the compact JSON text of an object, sent by POST.
class JsonPayload : public Web::IWebRequestPayload {
public:
    explicit JsonPayload(std::string json = {}) : json_(std::move(json)) {}

    template <class T> static JsonPayload CreatePostFromObject(const T& value) {
        return JsonPayload(Json::SerializeToString(value));
    }

    std::string Payload() const override { return json_; }
    std::string ContentType() const override { return "application/json"; }
    std::string DefaultMethod() const override { return "POST"; }
    bool AttachToUri() const override { return false; }
    std::optional<std::vector<uint8_t>> BinaryData() const override {
        return std::vector<uint8_t>(json_.begin(), json_.end());
    }

private:
    std::string json_;
};

} // namespace Velmora::Serialization::Json
