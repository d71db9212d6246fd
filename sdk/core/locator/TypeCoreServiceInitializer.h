#pragma once

#include "sdk/core/locator/CoreServiceInitializer.h"

namespace Velmora::Initialization {

// A discovered service: a concrete service class that implements no configured contract.
class TypeCoreServiceInitializer : public CoreServiceInitializer {
public:
    // Identified by the first of the class's interfaces that carries ServiceIdentifyingTypeAttribute,
    // else by the class itself.
    explicit TypeCoreServiceInitializer(const Engine::ClassInfo& serviceType);

    const Engine::ClassInfo* ServiceType() const override { return serviceType; }
    const Engine::ClassInfo* ServiceIdentifyingType() const override { return serviceIdentifyingType; }

protected:
    std::string InitializerName() const override {
        return "Velmora.Initialization.TypeCoreServiceInitializer";
    }

private:
    const Engine::ClassInfo* serviceType;
    const Engine::ClassInfo* serviceIdentifyingType;
};

} // namespace Velmora::Initialization
