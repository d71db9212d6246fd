#pragma once

#include "engine/reflection/TypeRegistry.h"

// Registers the game's classes (game/core, services, bank, minigames, progression and guidance), so
// scenes and prefabs can name them.
void RegisterGameTypes(Engine::TypeRegistry& registry);

// Every layer above the engine, in the order the program uses: service core, services, advertising,
// framework, game. The program and the test fixtures both call it, so they see the same types in the same order.
void RegisterLayerTypes(Engine::TypeRegistry& registry);
