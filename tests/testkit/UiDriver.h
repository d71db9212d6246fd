#pragma once

#include "engine/ui/UiDriver.h"

namespace Testkit {

// The engine's UI driver, under the name the tests know.
using UiDriver = Engine::UiDriver;

} // namespace Testkit
