#pragma once

#include <string>

namespace Velmora::Advertisements {

// One answer of the platform about the advertising identifier. The identifier is personal data: it is
// handed on, never logged.
class IAdvertisingIdentifierStatus {
public:
    virtual ~IAdvertisingIdentifierStatus() = default;
    virtual bool IsSupported() const = 0;
    virtual const std::string& AdvertisingIdentifier() const = 0;
    virtual const std::string& ErrorMessage() const = 0;
};

} // namespace Velmora::Advertisements
