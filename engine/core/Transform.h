#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

enum class Space { World, Self };

// Position, rotation and scale of a game object, relative to its parent. World values are derived
// from the parent chain when first read after a change and kept until the next change of this
// transform or of one above it, so moving a parent costs its children nothing until they are read.
class Transform : public Component {
public:
    Transform() = default;
    bool IsBehaviour() const override { return false; }

    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    // World values.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 up() const { return rotation() * Vector3::up; }
    Vector3 right() const { return rotation() * Vector3::right; }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    const Matrix4x4& localToWorldMatrix() const;
    // None when the transform or one above it is scaled to zero on an axis (it flattens space).
    std::optional<Matrix4x4> worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    // A flattened transform has no inverse: the point comes back as the local origin.
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // The same, with none for a flattened transform.
    std::optional<Vector3> TryInverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct or nested child by name or by "a/b/c" path; inactive children included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Set whenever a local value or the parent changes; the caller clears it.
    bool hasChanged = true;
    // Renewed whenever the world values may change (here or above); never the same for two transform
    // objects or two states, so a cache keyed by it stays valid while it is equal.
    uint64_t changeStamp() const { return stamp_; }

protected:
    // Lets a derived transform (the UI one) react to geometry changes.
    virtual void OnTransformChanged() {}
    // Children of a transform of another class keep their values when re-parented (UI layout).
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    void MarkChanged();
    // Drops what was derived from the chain above, here and below, without the change hooks.
    void InvalidateWorld();
    void DetachFromParent();
    // The world-to-local matrix, computed once per change; null when there is none.
    const Matrix4x4* WorldInverse() const;

    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t stamp_ = NextStamp();
    static uint64_t NextStamp();

    // World values derived from the chain above; valid while the flags are clear.
    enum class Inverse : uint8_t { Unknown, Valid, Singular };
    mutable Matrix4x4 world_;
    mutable Matrix4x4 inverse_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldPosition_;
    mutable Vector3 worldScale_;
    mutable bool worldDirty_ = true;
    mutable bool scaleDirty_ = true;
    mutable bool positionDirty_ = true;
    mutable bool rotationDirty_ = true;
    mutable Inverse inverseState_ = Inverse::Unknown;
};

} // namespace Engine
