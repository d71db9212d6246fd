#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshData.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Transform;

// What a piece of input geometry is to the agents.
enum class NavMeshSourceKind {
    Walkable, // surfaces no steeper than the slope limit can be stood on
    Obstacle, // blocks and is never stood on (furniture, walls)
};

// Collects scene geometry and bakes it with Recast into NavMeshData.
class NavMeshBuilder {
public:
    explicit NavMeshBuilder(const NavMeshBuildSettings& settings = {}) : settings_(settings) {}

    NavMeshBuildSettings& settings() { return settings_; }

    // A box of `size` around `center`, both in the space that `localToWorld` maps from; a rotated or
    // scaled matrix gives an oriented box.
    void AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size,
                NavMeshSourceKind kind);
    void AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation,
                NavMeshSourceKind kind);
    // A box in the local space of a scene object (its position, rotation and scale apply).
    void AddBox(const Transform& transform, const Vector3& center, const Vector3& size,
                NavMeshSourceKind kind);
    // A horizontal walkable rectangle: `size` spans local x and z around `center`.
    void AddQuad(const Matrix4x4& localToWorld, const Vector3& center, const Vector2& size);
    // Arbitrary triangles (three indices each), winding ignored.
    void AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                      const Matrix4x4& localToWorld, NavMeshSourceKind kind);

    void Clear();
    size_t triangleCount() const { return walkable_.indices.size() / 3 + obstacles_.indices.size() / 3; }

    // Bakes the collected geometry; null (with the reason logged and in `error`) when the settings are
    // unusable or nothing walkable remains.
    std::unique_ptr<NavMeshData> Build(std::string* error = nullptr) const;

private:
    struct Soup {
        std::vector<float> verts;
        std::vector<int> indices;
    };
    void Append(Soup& soup, const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                const Matrix4x4& localToWorld);
    Soup& SoupFor(NavMeshSourceKind kind) {
        return kind == NavMeshSourceKind::Walkable ? walkable_ : obstacles_;
    }

    NavMeshBuildSettings settings_;
    Soup walkable_;
    Soup obstacles_;
};

} // namespace Engine
