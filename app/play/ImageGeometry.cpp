/*
 * Turns an image's fill and border settings into textured triangles, in fractions of its rectangle
 * instead of pixels. ImageTriangles picks the shape: a filled image goes to Filled, which cuts a
 * rectangle with Quad or a fan with Sweep; a sliced one with a sprite becomes up to nine Quads.
 * The helpers share no state: they append to the caller's two vectors, and indices count from the
 * vertices already there.
 */
#include "app/play/ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "app/play/SpriteAtlas.h"
#include "engine/ui/Image.h"

namespace bankfloor {

namespace {

using Fill = Engine::Image::FillMethod;
constexpr float kPi = 3.14159265f;

// A rectangle of the image showing the same rectangle of the sprite.
void Quad(float u0, float v0, float u1, float v1, float s0, float t0, float s1, float t1,
          std::vector<ImageVertex>& vertices, std::vector<int>& indices) {
    // An empty piece adds nothing, so a zero border of a sliced image or a fill amount of 0 leaves
    // no degenerate triangles.
    if (u1 - u0 <= 0.f || v1 - v0 <= 0.f) return;
    const int first = static_cast<int>(vertices.size());
    // The order is bottom-left, top-left, top-right, bottom-right. SceneView::Emit takes the first
    // and third of each four as opposite corners, so it must stay.
    vertices.push_back({u0, v0, s0, t0});
    vertices.push_back({u0, v1, s0, t1});
    vertices.push_back({u1, v1, s1, t1});
    vertices.push_back({u1, v0, s1, t0});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Where a ray from `centre` at `angle` leaves the unit square.
Engine::Vector2 Exit(Engine::Vector2 centre, float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    // The nearest side the ray heads for decides how far it goes. The starting 2 exceeds the
    // square's diagonal (about 1.41), so a side replaces it. From (0.5, 0.5) at angle 0 the right
    // side gives 0.5, and the exit is (1, 0.5). Components near zero are skipped, as dividing by
    // them would be meaningless.
    float reach = 2.f;
    if (dx > 1e-6f) reach = std::min(reach, (1.f - centre.x) / dx);
    if (dx < -1e-6f) reach = std::min(reach, -centre.x / dx);
    if (dy > 1e-6f) reach = std::min(reach, (1.f - centre.y) / dy);
    if (dy < -1e-6f) reach = std::min(reach, -centre.y / dy);
    return {std::clamp(centre.x + dx * reach, 0.f, 1.f), std::clamp(centre.y + dy * reach, 0.f, 1.f)};
}

// The part of the square swept from `start` by `sweep` radians round `centre` (clockwise when
// `direction` is -1), as a fan from the centre through the edge points and the corners passed.
void Sweep(Engine::Vector2 centre, float start, float sweep, float direction, std::vector<ImageVertex>& vertices,
           std::vector<int>& indices) {
    if (sweep <= 0.f) return;
    // Six places suffice: the start, at most four corners and the end.
    std::array<std::pair<float, Engine::Vector2>, 6> edge{};
    size_t n = 0;
    edge[n++] = {0.f, Exit(centre, start)};
    for (const Engine::Vector2 corner : {Engine::Vector2(0, 0), Engine::Vector2(0, 1), Engine::Vector2(1, 1), Engine::Vector2(1, 0)}) {
        const float dx = corner.x - centre.x, dy = corner.y - centre.y;
        // A corner lying on the centre, as in a Radial90 fill, has no direction to measure.
        if (std::abs(dx) < 1e-6f && std::abs(dy) < 1e-6f) continue;
        // The angle turned from the start, brought into 0 to 2 pi. The added 4 pi keeps fmod's
        // argument positive, since starts reach 2.5 pi. Counter-clockwise from 1.5 pi round the
        // middle, corner (1, 0) comes at pi/4 and (1, 1) at 3/4 pi; a sweep of pi takes both and
        // leaves out (0, 1) at 5/4 pi.
        const float turned = std::fmod((std::atan2(dy, dx) - start) * direction + 4.f * kPi, 2.f * kPi);
        if (turned > 1e-5f && turned < sweep) edge[n++] = {turned, corner};
    }
    edge[n++] = {sweep, Exit(centre, start + direction * sweep)};
    // Corners were found in a fixed order, not the sweep's. The first and last entries are the
    // sweep's ends and stay put.
    std::sort(edge.begin() + 1, edge.begin() + static_cast<long>(n) - 1,
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({centre.x, centre.y, centre.x, centre.y});
    for (size_t i = 0; i < n; ++i) vertices.push_back({edge[i].second.x, edge[i].second.y, edge[i].second.x, edge[i].second.y});
    for (int i = 1; i + 1 <= static_cast<int>(n); ++i) indices.insert(indices.end(), {first, first + i, first + i + 1});
}

// The origin indexes tables of four, so it must be 0 to 3. The sprite is uncovered, not squeezed:
// an amount of 0.3 from the left shows its left 30 percent.
void Filled(const Engine::Image& image, std::vector<ImageVertex>& vertices, std::vector<int>& indices) {
    const float amount = image.fillAmount();
    const int origin = image.fillOrigin();
    const float direction = image.fillClockwise() ? -1.f : 1.f;
    // The direction of the edge a corner or edge origin starts from, counter-clockwise first.
    const float edgeAngle = std::array<float, 4>{0.f, 1.5f * kPi, kPi, 0.5f * kPi}[static_cast<size_t>(origin)];
    switch (image.fillMethod()) {
    case Fill::Horizontal:
        if (origin == 0) Quad(0, 0, amount, 1, 0, 0, amount, 1, vertices, indices);
        else Quad(1 - amount, 0, 1, 1, 1 - amount, 0, 1, 1, vertices, indices);
        return;
    case Fill::Vertical:
        if (origin == 0) Quad(0, 0, 1, amount, 0, 0, 1, amount, vertices, indices);
        else Quad(0, 1 - amount, 1, 1, 0, 1 - amount, 1, 1, vertices, indices);
        return;
    case Fill::Radial90: {
        const Engine::Vector2 corner = std::array<Engine::Vector2, 4>{Engine::Vector2(0, 0), Engine::Vector2(0, 1),
                                                                      Engine::Vector2(1, 1), Engine::Vector2(1, 0)}[static_cast<size_t>(origin)];
        // A clockwise fill starts at the far end of the same quarter turn, so both directions
        // cover the same area when full.
        const float start = direction < 0 ? edgeAngle + 0.5f * kPi : edgeAngle;
        Sweep(corner, start, amount * 0.5f * kPi, direction, vertices, indices);
        return;
    }
    case Fill::Radial180: {
        const Engine::Vector2 middle = std::array<Engine::Vector2, 4>{Engine::Vector2(0.5f, 0), Engine::Vector2(0, 0.5f),
                                                                      Engine::Vector2(0.5f, 1), Engine::Vector2(1, 0.5f)}[static_cast<size_t>(origin)];
        const float start = direction < 0 ? edgeAngle + kPi : edgeAngle;
        Sweep(middle, start, amount * kPi, direction, vertices, indices);
        return;
    }
    case Fill::Radial360: {
        const float start = std::array<float, 4>{1.5f * kPi, 0.f, 0.5f * kPi, kPi}[static_cast<size_t>(origin)];
        Sweep({0.5f, 0.5f}, start, amount * 2.f * kPi, direction, vertices, indices);
        return;
    }
    }
}

// The nine cells: the borders keep their size (shrunk alike where the rectangle is smaller than
// both together), the middle stretches.
void Sliced(Engine::Vector2 size, const AtlasSprite& sprite, std::vector<ImageVertex>& vertices, std::vector<int>& indices) {
    // Gives the four cut positions along one axis, in the image and in the sprite. With extent
    // 100, borders 10 and 20 and 50 pixels, the image is cut at 0, 0.1, 0.8, 1 and the sprite at
    // 0, 0.2, 0.6, 1. At extent 15 the borders halve to 5 and 10, leaving no middle. The pixel
    // count must not be zero.
    auto stops = [](float extent, float low, float high, float pixels) {
        const float shrink = low + high > extent && low + high > 0.f ? extent / (low + high) : 1.f;
        const float a = extent > 0.f ? low * shrink / extent : 0.f, b = extent > 0.f ? high * shrink / extent : 0.f;
        return std::pair{std::array<float, 4>{0.f, a, 1.f - b, 1.f},
                         std::array<float, 4>{0.f, low / pixels, 1.f - high / pixels, 1.f}};
    };
    const auto [us, ss] = stops(size.x, static_cast<float>(sprite.left), static_cast<float>(sprite.right), static_cast<float>(sprite.width));
    const auto [vs, ts] = stops(size.y, static_cast<float>(sprite.bottom), static_cast<float>(sprite.top), static_cast<float>(sprite.height));
    for (size_t row = 0; row < 3; ++row)
        for (size_t column = 0; column < 3; ++column)
            Quad(us[column], vs[row], us[column + 1], vs[row + 1], ss[column], ts[row], ss[column + 1], ts[row + 1],
                 vertices, indices);
}

} // namespace

bool ImageTriangles(const Engine::Image& image, Engine::Vector2 size, const AtlasSprite* sprite,
                    std::vector<ImageVertex>& vertices, std::vector<int>& indices) {
    if (image.type() == Engine::Image::Type::Filled) {
        Filled(image, vertices, indices);
        // A radial fan has no groups of four vertices, so its caller must draw it by the indices.
        return image.fillMethod() == Fill::Horizontal || image.fillMethod() == Fill::Vertical;
    }
    if (image.type() == Engine::Image::Type::Sliced && sprite) Sliced({std::abs(size.x), std::abs(size.y)}, *sprite, vertices, indices);
    else Quad(0, 0, 1, 1, 0, 0, 1, 1, vertices, indices);
    return true;
}

} // namespace bankfloor
