#pragma once

#include "platform/native/NativeRegistry.h"

namespace Platform::Plugins {

// Installs the publisher's plug-ins and the platform classes they need with their default behaviour:
// analytics, remote configuration, crash reporting, the privacy popup, the advertising identifier and
// "java.util.Locale", the native utility plug-in, the social network's advertising settings, the current
// activity and intents. The program calls it at start-up.
void InstallDefaultPlugins(Native::NativeRegistry& registry);

} // namespace Platform::Plugins
