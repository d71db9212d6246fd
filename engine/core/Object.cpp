/*
 * Gives each object its own id and a shared flag marking its death.
 */
#include "engine/core/Object.h"

namespace Engine {

namespace {
std::atomic<uint64_t> nextObjectId{1};
}

Object::Object() : life_(std::make_shared<ObjectLife>()), id_(nextObjectId.fetch_add(1)) {}

Object::~Object() { MarkDead(); }

} // namespace Engine
