#pragma once

#include "engine/core/Component.h"

#include <string>

// Base of the world's entities: their information text for the shop rows.
class EntityComponent : public Engine::Component {
public:
    virtual std::string GetInformation() const { return "null"; }
};

// A component that follows the character's model when the skin changes.
class ISkinUser {
public:
    virtual ~ISkinUser() = default;
    virtual void OnSkinUpdated() = 0;
};
