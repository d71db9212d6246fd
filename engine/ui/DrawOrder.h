#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <vector>

namespace Engine {

class Canvas;
class Graphic;

// One sorting unit of the UI: a root canvas, or a nested one that overrides sorting, with its active
// graphics in hierarchy order (later ones draw over earlier ones). A nested canvas that does not
// override sorting belongs to the unit of the canvas above it.
struct DrawGroup {
    Canvas* canvas = nullptr;
    bool overlay = true; // under a screen-overlay root canvas
    int sortingOrder = 0;
    std::vector<int> hierarchyKey; // scene, then sibling indices from the root: pre-order position
    std::vector<Graphic*> graphics;
};

// The order the canvases' graphics draw in: screen-overlay units above world-space ones, then higher
// sortingOrder, then later in the hierarchy. Pointer hit tests go through it front first, drawing
// back first. The buffers are reused from one Build to the next; what it holds is valid until the
// scene changes.
class DrawOrder {
public:
    void Build(const std::vector<Ref<Canvas>>& canvases);
    // Front first.
    const std::vector<const DrawGroup*>& frontFirst() const { return order_; }

private:
    std::vector<DrawGroup> groups_;
    std::vector<const DrawGroup*> order_;
};

} // namespace Engine
