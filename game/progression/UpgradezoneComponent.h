#pragma once

#include "engine/core/Component.h"

// The trigger zone of an upgrade station; switched off when its upgrade is maxed.
class UpgradezoneComponent : public Engine::Component {};
