#pragma once

#include <stdexcept>
#include <string>

namespace Velmora::Serialization::Json {

// Malformed JSON text; the message names the position and quotes the text around it.
class InvalidJsonFormatException : public std::runtime_error {
public:
    explicit InvalidJsonFormatException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Velmora::Serialization::Json
