#pragma once

#include "engine/events/Event.h"
#include "sdk/core/logging/ILoggerOutputConfig.h"

#include <memory>

namespace Velmora::FilteredLogger {

// A source of output configurations. The logger makes one of every registered loader class when it
// is built.
class ILoggerOutputConfigLoader {
public:
    using ConfigPtr = std::shared_ptr<Config::ILoggerOutputConfig>;

    virtual ~ILoggerOutputConfigLoader() = default;
    // (new configuration, old configuration); either may be null.
    virtual Engine::Event<ConfigPtr, ConfigPtr>& LoggerOutputConfigChangedFrom() = 0;
    virtual bool AutogenerateCategories() = 0;
    // Null when this loader has nothing to offer.
    virtual ConfigPtr Load() = 0;
};

} // namespace Velmora::FilteredLogger
