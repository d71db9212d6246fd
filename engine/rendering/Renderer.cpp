/*
 * Treats the front of the list as the one material; setting it leaves any further entries as they
 * are.
 */
#include "engine/rendering/Renderer.h"

namespace Engine {

const Material& Renderer::material() const {
    static const Material none;
    return materials_.empty() ? none : materials_.front();
}

void Renderer::SetMaterial(Material value) {
    if (materials_.empty()) {
        materials_.push_back(std::move(value));
    } else {
        materials_.front() = std::move(value);
    }
}

} // namespace Engine
