#pragma once

#include "sdk/core/locator/CoreServiceInitializer.h"

#include <memory>

namespace Velmora::Config {
class Config;
}

namespace Velmora::Initialization {

// A configured service: the contract names, through its ServiceTypeKeyAttribute, the configuration
// path of its implementation class.
class TypeConfigurableCoreServiceInitializer : public CoreServiceInitializer {
public:
    TypeConfigurableCoreServiceInitializer(const Engine::ClassInfo* serviceIdentifyingType,
                                           std::shared_ptr<Config::Config> config);

    const Engine::ClassInfo* ServiceType() const override { return serviceType; }
    const Engine::ClassInfo* ServiceIdentifyingType() const override { return serviceIdentifyingType; }
    // Resolves the implementation class and reads its dependency declarations.
    void Initialize() override;

protected:
    std::string InitializerName() const override {
        return "Velmora.Initialization.TypeConfigurableCoreServiceInitializer";
    }

private:
    const Engine::ClassInfo* serviceType = nullptr;
    const Engine::ClassInfo* serviceIdentifyingType;
    std::shared_ptr<Config::Config> config;
};

} // namespace Velmora::Initialization
