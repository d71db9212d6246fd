#pragma once

#include "sdk/core/logging/ILoggerOutputConfig.h"

namespace Velmora::FilteredLogger::Config {

// The built-in configuration: the engine output, every severity, no category rules.
class DefaultOutputConfig : public ILoggerOutputConfig {
public:
    const std::vector<CategoryConfig>* Categories() override { return nullptr; }
    Severity TypeFilter() override { return EverySeverity; }
    OutputClass OutputProviderType() override;
    bool DisableBuiltInOutput() override { return false; }
};

} // namespace Velmora::FilteredLogger::Config
