/*
 * Moves an upright capsule by sweeping it through the collision world instead of letting the
 * simulation carry it. Move syncs Bullet with the transforms, pushes the capsule out of overlaps,
 * travels up, across and down, then writes the result to both the transform and the Bullet object.
 * The flags and velocity it stores are what the getters answer afterwards. SimpleMove turns a
 * speed and a growing fall speed into a motion and passes it to Move.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr int kSlideIterations = 4;
constexpr int kRecoveryIterations = 4;
} // namespace

// The height is never below the diameter: radius 0.5 and height 2 under scale (3, 1, 1) give
// radius 1.5 and height 3, a sphere.
Collider::Shape CharacterController::WorldShape(const Vector3& s) const {
    Shape out;
    out.kind = Shape::Capsule;
    out.axis = 1;
    out.size.x = Mathf::Abs(radius) * Mathf::Max(Mathf::Abs(s.x), Mathf::Abs(s.z));
    out.size.y = Mathf::Max(Mathf::Abs(height) * Mathf::Abs(s.y), 2.f * out.size.x);
    return out;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!physics_ || !physicsWorld_) {
        Log::Error("CharacterController.Move called on inactive controller '" + gameObject().name() + "'");
        return CollisionFlags::None;
    }
    PhysicsWorld& pw = *physicsWorld_;
    pw.SyncTransforms();
    BulletWorld& bw = pw.bullet();
    ColliderState& cs = *physics_;
    Transform& t = transform();
    Vector3 start;
    Quaternion upright;
    WorldPose(t.lossyScale(), start, upright);
    // From the transform to the capsule's centre. A move neither turns nor scales the object, so
    // this stays right until it is taken off again at the end.
    const Vector3 offset = start - t.position();
    const btConvexShape& shape = *cs.btShape;
    const float skin = Mathf::Max(skinWidth, 0.001f);
    // The y of a unit normal is the cosine of the surface's tilt, so slopes compare directly: 45
    // degrees gives about 0.707.
    const float cosSlope = Mathf::Cos(Mathf::Clamp(slopeLimit, 0.f, 90.f) * Mathf::Deg2Rad);

    QueryFilter f;
    f.hitTriggers = false;
    f.blockersOnly = true;
    f.self = &cs;
    f.ignoreHierarchy = &t;
    f.matrixRow = bw.CollisionRow(cs.layer);
    f.skipReceding = true;

    // Travels up to `distance` along `dir`, stopping a skin short of what is in the way.
    auto travel = [&](Vector3& p, const Vector3& dir, float distance, Vector3* normal) {
        QueryHit hit;
        if (!bw.Sweep(shape, p, p + dir * (distance + skin), f, hit)) {
            p += dir * distance;
            return false;
        }
        // The sweep looked a skin further than asked. With distance 1, skin 0.08 and a hit at
        // fraction 0.5, the move is 0.54 - 0.08 = 0.46. A surface closer than the skin gives a
        // negative length, clamped to no motion.
        float moved = std::clamp(hit.fraction * (distance + skin) - skin, 0.f, distance);
        p += dir * moved;
        *normal = hit.normal;
        return true;
    };
    auto classify = [&](const Vector3& n) {
        if (n.y > cosSlope) return CollisionFlags::Below;
        if (n.y < -cosSlope) return CollisionFlags::Above;
        return CollisionFlags::Sides;
    };

    Vector3 pos = start;
    // Out of whatever moved into the capsule since the last move.
    std::vector<OverlapHit> overlaps;
    for (int i = 0; i < kRecoveryIterations; ++i) {
        // The overlap test probes with the controller's own object, so that must stand at the
        // candidate position first.
        bw.Teleport(cs, pos, Quaternion::identity);
        overlaps.clear();
        bw.Overlap(*cs.object, f, overlaps);
        const OverlapHit* deepest = nullptr;
        for (const OverlapHit& h : overlaps)
            if (h.distance < -1e-4f && (!deepest || h.distance < deepest->distance)) deepest = &h;
        if (!deepest) break;
        // The distance is negative inside a collider, so this moves out by the depth. One collider
        // is resolved per round, since leaving it changes the other overlaps.
        pos += deepest->normal * (-deepest->distance);
    }

    const Vector3 horizontal(motion.x, 0.f, motion.z);
    const float upMotion = Mathf::Max(motion.y, 0.f);
    const float downMotion = Mathf::Max(-motion.y, 0.f);
    const bool walking = horizontal.sqrMagnitude() > 1e-12f;

    // Up (by the upward motion, plus the step height when walking), across, then down again. Returns
    // false when a step was taken but came down on something too steep to stand on.
    auto attempt = [&](Vector3& p, float stepUp, CollisionFlags& flags) {
        Vector3 normal;
        flags = CollisionFlags::None;
        float stepped = 0.f;
        if (upMotion + stepUp > 0.f) {
            float before = p.y;
            if (travel(p, Vector3::up, upMotion + stepUp, &normal) && p.y - before < upMotion)
                flags = flags | CollisionFlags::Above;
            // Only the lift beyond the asked upward motion; the way down takes it back.
            stepped = Mathf::Max(0.f, p.y - before - upMotion);
        }
        // Across, sliding along what blocks; surfaces too steep to climb act as upright walls.
        if (walking) {
            Vector3 wanted = horizontal.normalized();
            Vector3 remaining = horizontal;
            for (int i = 0; i < kSlideIterations && remaining.sqrMagnitude() > 1e-12f; ++i) {
                float length = remaining.magnitude();
                Vector3 dir = remaining / length;
                Vector3 from = p;
                if (!travel(p, dir, length, &normal)) break;
                flags = flags | classify(normal);
                Vector3 left = dir * (length - Vector3::Distance(from, p));
                Vector3 n = normal;
                if (n.y <= cosSlope) {
                    n.y = 0.f;
                    n = n.normalized();
                    // A normal pointing straight down has no sideways part to slide along.
                    if (n == Vector3::zero) break;
                }
                // Drops the part of the motion that runs into the surface: left (1, 0, 0) against
                // n (-0.6, 0, 0.8) leaves (0.64, 0, 0.48).
                remaining = left - n * Vector3::Dot(left, n);
                if (Vector3::Dot(remaining, wanted) <= 0.f) break;
            }
        }
        // Down by the step taken and the downward motion; touching the floor here grounds us.
        float fall = stepped + downMotion;
        if (fall > 0.f && travel(p, Vector3::down, fall, &normal)) {
            bool walkable = normal.y > cosSlope;
            flags = flags | (walkable ? CollisionFlags::Below : CollisionFlags::Sides);
            if (!walkable && stepped > 0.f) return false;
        }
        return true;
    };

    CollisionFlags flags;
    float stepUp = walking ? std::clamp(stepOffset, 0.f, cs.shape.size.y * 0.5f) : 0.f;
    // A copy, so that a refused step leaves `pos` where the second attempt has to start.
    Vector3 tried = pos;
    if (attempt(tried, stepUp, flags) || stepUp == 0.f) {
        pos = tried;
    } else {
        // The step would leave us perched on an edge: move without it.
        attempt(pos, 0.f, flags);
    }

    t.SetPosition(pos - offset);
    bw.Teleport(cs, pos, Quaternion::identity);
    float dt = Time::deltaTime();
    // Measured from the pose before recovery, so a push out of an overlap counts too.
    velocity_ = dt > 0.f ? (pos - start) / dt : Vector3::zero;
    flags_ = flags;
    return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    float dt = Time::deltaTime();
    Vector3 g = physicsWorld_ ? physicsWorld_->gravity() : Vector3(0.f, -9.81f, 0.f);
    // Builds up over calls until a landing clears it; otherwise the next fall would begin at the
    // old speed.
    fallSpeed_ += g.y * dt;
    Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    if (isGrounded()) fallSpeed_ = 0.f;
    return isGrounded();
}

} // namespace Engine
