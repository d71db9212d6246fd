#include "sdk/core/logging/DefaultOutputConfig.h"

#include "sdk/core/logging/EngineOutput.h"

namespace Velmora::FilteredLogger::Config {

// Not looked up by name: the built-in output must work before (and without) any type registration.
OutputClass DefaultOutputConfig::OutputProviderType() {
    return OutputClass::Of<Output::EngineOutput>("Velmora.FilteredLogger.Output.EngineOutput");
}

} // namespace Velmora::FilteredLogger::Config
