#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace Engine {

uint64_t Transform::NextStamp() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Transform::MarkChanged() {
    hasChanged = true;
    stamp_ = NextStamp();
    worldDirty_ = true;
    scaleDirty_ = true;
    positionDirty_ = true;
    rotationDirty_ = true;
    inverseState_ = Inverse::Unknown;
    // Children are walked even when their values are already stale: each must hear of the change.
    OnTransformChanged();
    for (Transform* child : children_) child->MarkChanged();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkChanged();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

const Matrix4x4* Transform::WorldInverse() const {
    if (inverseState_ == Inverse::Unknown) {
        std::optional<Matrix4x4> inv = localToWorldMatrix().inverse();
        if (inv) inverse_ = *inv;
        inverseState_ = inv ? Inverse::Valid : Inverse::Singular;
    }
    return inverseState_ == Inverse::Valid ? &inverse_ : nullptr;
}

std::optional<Matrix4x4> Transform::worldToLocalMatrix() const {
    const Matrix4x4* inv = WorldInverse();
    return inv ? std::optional<Matrix4x4>(*inv) : std::nullopt;
}

Vector3 Transform::position() const {
    // From the parent's matrix: a child's own matrix costs a matrix product, its position only a
    // matrix-vector one. Same sums as the translation column of its own matrix.
    if (positionDirty_) {
        worldPosition_ =
            parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
        positionDirty_ = false;
    }
    return worldPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    if (parent_) {
        // Under a flattened parent no local position gives `p`: the local one stays as it is.
        std::optional<Vector3> local = parent_->TryInverseTransformPoint(p);
        if (!local) return;
        localPosition_ = *local;
    } else {
        localPosition_ = p;
    }
    MarkChanged();
}

Quaternion Transform::rotation() const {
    if (rotationDirty_) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        rotationDirty_ = false;
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
    MarkChanged();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

namespace {
// Scale of a matrix's linear part along the axes of `rotation`: exact for rotation and scale, the
// nearest such scale when a rotated child of a non-uniformly scaled parent is skewed.
Vector3 ScaleAlong(const Matrix4x4& m, const Quaternion& rotation) {
    Quaternion inv = Quaternion::Inverse(rotation);
    return Vector3((inv * m.MultiplyVector(Vector3::right)).x, (inv * m.MultiplyVector(Vector3::up)).y,
                   (inv * m.MultiplyVector(Vector3::forward)).z);
}
} // namespace

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    // Not the product of the scales: a parent's scale acts along the parent's axes, which a rotated
    // child sees permuted.
    if (scaleDirty_) {
        worldScale_ = ScaleAlong(localToWorldMatrix(), rotation());
        scaleDirty_ = false;
    }
    return worldScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return TryInverseTransformPoint(p).value_or(Vector3::zero);
}

std::optional<Vector3> Transform::TryInverseTransformPoint(const Vector3& p) const {
    const Matrix4x4* inv = WorldInverse();
    if (!inv) return std::nullopt;
    return inv->MultiplyPoint3x4(p);
}

Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::InvalidateWorld() {
    stamp_ = NextStamp();
    worldDirty_ = true;
    scaleDirty_ = true;
    positionDirty_ = true;
    rotationDirty_ = true;
    inverseState_ = Inverse::Unknown;
    for (Transform* child : children_)
        child->InvalidateWorld();
}

void Transform::DetachFromParent() {
    // What was derived from the old parent no longer holds; the hooks of a change run only once the
    // new place is known (SetParent).
    InvalidateWorld();
    if (parent_) {
        // From the back: a child made a moment ago is the last one.
        auto& siblings = parent_->children_;
        if (auto it = std::find(siblings.rbegin(), siblings.rend(), this); it != siblings.rend())
            siblings.erase(std::next(it).base());
        parent_ = nullptr;
    } else {
        gameObject().scene().RemoveRoot(gameObject());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // An object being torn down frees its whole subtree: nothing may join it or leave it meanwhile.
    if (gameObject().destroying_ || (parent && parent->gameObject().destroying_)) {
        Log::Error("Can't change the parent of '" + gameObject().name() + "' while " +
                   (gameObject().destroying_ ? "it" : "the new parent") + " is being destroyed");
        return;
    }
    // A transform cannot become its own descendant (one without children only its own child). The
    // walk and the world values cost the depth of the hierarchy, so loads of deep files skip them.
    if (parent == this) return;
    if (!children_.empty())
        for (Transform* p = parent; p; p = p->parent_)
            if (p == this) return;
    Vector3 worldPos, worldScale;
    Quaternion worldRot;
    Matrix4x4 worldMatrix;
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
        worldMatrix = localToWorldMatrix();
    }
    DetachFromParent();
    GameObject& go = gameObject();
    if (parent) {
        // Objects change scene with their parent.
        Scene& target = parent->gameObject().scene();
        if (&target != &go.scene()) {
            go.scene().MoveSubtree(go, target);
            target.RemoveRoot(go);
        }
        parent_ = parent;
        parent->children_.push_back(this);
    } else {
        go.scene().AddRoot(go);
    }
    if (worldPositionStays) {
        // Under a flattened parent the local position that would keep the place does not exist;
        // the local one is kept.
        if (!parent_) {
            localPosition_ = worldPos;
        } else if (std::optional<Vector3> local = parent_->TryInverseTransformPoint(worldPos)) {
            localPosition_ = *local;
        }
        localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * worldRot).normalized() : worldRot;
        if (parent_) {
            Vector3 ps = parent_->lossyScale();
            if (const Matrix4x4* toParent = parent_->WorldInverse()) {
                // The scale that, under the new parent, gives back the world matrix along own axes.
                localScale_ = ScaleAlong(*toParent * worldMatrix, localRotation_);
            } else {
                // A flattened parent has no inverse; keep what can be kept.
                auto div = [](float a, float b) { return b != 0 ? a / b : a; };
                localScale_ =
                    Vector3(div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z));
            }
        } else {
            localScale_ = worldScale;
        }
    }
    OnParentChanged();
    MarkChanged();
    GameObject* parentGo = parent_ ? &parent_->gameObject() : nullptr;
    go.UpdateActiveInHierarchy(parentGo ? parentGo->activeInHierarchy() : true);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
    if (parent_) {
        auto it = std::find(list.begin(), list.end(), this);
        return static_cast<int>(it - list.begin());
    }
    const auto& roots = gameObject().scene().GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
        parent_->OnTransformChanged();
    } else {
        Scene& scene = gameObject().scene();
        scene.RemoveRoot(gameObject());
        scene.AddRoot(gameObject(), index);
    }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (!child->gameObject().destroying_ && child->gameObject().name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

} // namespace Engine
