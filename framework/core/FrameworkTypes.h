#pragma once

namespace Engine {
class TypeRegistry;
}

namespace Tavrin {

// The registry the current world's content is read with: the one systems and records are found in.
Engine::TypeRegistry& Types();

} // namespace Tavrin
