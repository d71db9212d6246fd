#pragma once

#include "sdk/core/json/Json.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Velmora::Serialization::Json {

// An HTTP body with the compact JSON text of an object, as UTF-8, of type "application/json".
class JsonHttpContent {
public:
    explicit JsonHttpContent(std::string json) : json_(std::move(json)) {}
    template <class T> static JsonHttpContent FromObject(const T& value) {
        return JsonHttpContent(Json::SerializeToString(value));
    }

    const std::string& Text() const { return json_; }
    std::vector<uint8_t> Bytes() const { return std::vector<uint8_t>(json_.begin(), json_.end()); }
    std::string ContentType() const { return "application/json"; }
    std::string CharSet() const { return "utf-8"; }

private:
    std::string json_;
};

} // namespace Velmora::Serialization::Json
