#pragma once

#include "engine/core/Component.h"

// Marks a tab made from the shop's tab template.
class TabButtonUI : public Engine::Component {};
