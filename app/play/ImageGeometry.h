#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {
class Image;
}

namespace bankfloor {

struct AtlasSprite;

// A corner of what an image draws: where it lies in the image's rectangle and which point of the
// sprite it shows, both as fractions (u from the left, v from the bottom).
struct ImageVertex {
    float u = 0.f, v = 0.f;
    float s = 0.f, t = 0.f;
};

// The triangles an image draws over its rectangle (`size` in its local units), appended as vertices
// and indices: the whole rectangle, the part a filled image shows, or the nine cells of a sliced
// image with a picture (`sprite`, null without one), whose borders keep one local unit per pixel.
// True when every four vertices are a rectangle of the image showing a rectangle of the sprite (all
// but the radial fills), so that they may be drawn as rectangles.
bool ImageTriangles(const Engine::Image& image, Engine::Vector2 size, const AtlasSprite* sprite,
                    std::vector<ImageVertex>& vertices, std::vector<int>& indices);

} // namespace bankfloor
