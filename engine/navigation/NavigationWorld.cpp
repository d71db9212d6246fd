/*
 * Keeps one Detour mesh, query and crowd per world and moves the registered agents over them once
 * a frame. Added navigation data becomes a layer of a single tile location, and a change to the
 * data places the agents again. A frame first picks up transforms moved from outside, plans
 * pending destinations and requests velocities, then runs the crowd once, then copies the results
 * back. The crowd handles integration, avoidance and collision, while the route lives in each
 * agent's own corridor, planned and followed here.
 */
#include "engine/navigation/NavigationWorld.h"

#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// Detour finds tiles of one location through a fixed buffer of 32, so at most 32 additions coexist.
constexpr int kMaxInstances = 32;
// 5 tile bits + 16 polygon bits leave 11 salt bits in a 32-bit polygon reference.
constexpr int kMaxPolysPerTile = 1 << 16;
// Bounds the nodes one search may open. When they run out, Plan can still return the part of the
// route that was found.
constexpr int kQueryNodes = 4096;
// Polygons kept per route; a longer route is cut off here and reported as partial.
constexpr int kMaxPath = 256;
// Corners looked at ahead of an agent. UpdateCorners estimates whatever lies beyond them.
constexpr int kMaxCorners = 16;
constexpr int kMaxStraightPath = 256;
constexpr int kInitialCrowd = 32;
// The crowd sizes its neighbour grid from this radius at init, so agent radii are clamped to it
// before they reach the crowd.
constexpr float kMaxAgentRadius = 2.f;
constexpr float kMaxCoordinate = 1e6f;
// The whole world is one tile location; every addition is a layer of it.
constexpr float kTileOrigin = -50000.f;
// With the origin above, the single tile location spans -50000 to 50000 on x and z.
constexpr float kTileSize = 100000.f;
// Arrival within this much of the stopping distance; pushed further than the second, the agent walks back.
constexpr float kArriveSlack = 0.02f;
// The gap between the two slacks stops an agent from flickering between arrived and walking. With
// a stopping distance of 1 it arrives at 1.02 remaining and sets off again only beyond 1.08.
constexpr float kResumeSlack = 0.08f;
// Below this speed the heading is left alone, so a standing agent can be turned by game code.
constexpr float kTurnSpeed = 0.05f;

void Set(float* out, const Vector3& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vector3 Get(const float* v) {
    return {v[0], v[1], v[2]};
}

// std::clamp passes NaN through, so callers replace non-finite values first and clamp the result
// afterwards.
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Search box for putting an agent on the mesh.
void PlacementExtents(const NavMeshAgent& a, float* ext) {
    const float r = std::clamp(Finite(a.radius, 0.5f), 0.f, kMaxAgentRadius);
    const float h = std::clamp(Finite(a.height, 2.f), 0.f, 100.f);
    // These are half sizes. A radius of 0.5 and a height of 2 search 1 unit to each side and 2
    // units up and down.
    ext[0] = ext[2] = std::max(2.f * r, 1.f);
    ext[1] = std::max(h, 1.f);
}

// Search box for a destination: generous, since targets often sit at furniture, inside the margin
// that the agent radius keeps free of the mesh.
void DestinationExtents(const NavMeshAgent* a, float* ext) {
    const float r = a ? std::clamp(Finite(a->radius, 0.5f), 0.f, kMaxAgentRadius) : 0.5f;
    const float h = a ? std::clamp(Finite(a->height, 2.f), 0.f, 100.f) : 2.f;
    // A radius of 0.5 reaches 2 units to each side, twice the placement box; the lower bound keeps
    // that reach for thinner agents.
    ext[0] = ext[2] = std::max(4.f * r, 2.f);
    ext[1] = std::max(h, 2.f);
}

// Translates the agent's public fields into crowd parameters, replacing non-finite values and
// clamping the others, so game code may write anything into them. Radius and height keep a floor
// of 0.01 because the crowd needs a height above zero.
dtCrowdAgentParams ParamsFor(NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(Finite(a.radius, 0.5f), 0.01f, kMaxAgentRadius);
    p.height = std::clamp(Finite(a.height, 2.f), 0.01f, 100.f);
    p.maxAcceleration = std::max(Finite(a.acceleration, 0.f), 0.f);
    p.maxSpeed = std::max(Finite(a.speed, 0.f), 0.f);
    // Uses the clamped radius: 0.5 gives a neighbour search range of 4 units.
    p.collisionQueryRange = p.radius * 8.f;
    p.pathOptimizationRange = p.radius * 30.f;
    p.separationWeight = 0.f;
    // Only avoidance is switched on. The crowd's own corner steering has no role, because Steer
    // hands it a velocity and not a move target.
    p.updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE;
    // Selects the avoidance settings that GrowCrowd stores under index 0.
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = &a;
    return p;
}

} // namespace

namespace {

// Detour's nearest-polygon metric, limited to tiles that overlap the search box. All additions share
// one tile location, and Detour clamps a search box into every tile of the location, so a tile far
// away would otherwise offer its edge polygons as "nearest".
class NearestPolyQuery final : public dtPolyQuery {
public:
    // Keeps a reference to the query, so an instance must not outlive it; Nearest uses one as a
    // local variable.
    NearestPolyQuery(const dtNavMeshQuery& query, const float* center, const float* ext) : query_(query) {
        dtVcopy(center_, center);
        dtVsub(qmin_, center, ext);
        dtVadd(qmax_, center, ext);
    }
    // Polygons arrive in batches from one tile, so a single bounds check drops the whole batch.
    // The best distance carries over from batch to batch, which makes the result the nearest
    // across layers.
    void process(const dtMeshTile* tile, dtPoly**, dtPolyRef* refs, int count) override {
        if (!dtOverlapBounds(qmin_, qmax_, tile->header->bmin, tile->header->bmax)) return;
        for (int i = 0; i < count; ++i) {
            float closest[3], diff[3];
            bool over = false;
            query_.closestPointOnPoly(refs[i], center_, closest, &over);
            dtVsub(diff, center_, closest);
            float d;
            if (over) {
                // Standing over the polygon: within climb height counts as on it.
                d = dtAbs(diff[1]) - tile->header->walkableClimb;
                // With a climb of 0.4, a point 0.3 above the polygon scores 0, and one 1.4 above
                // scores 1. A polygon to the side at distance 0.9 scores 0.81 and would beat the
                // second.
                d = d > 0 ? d * d : 0;
            } else {
                d = dtVlenSqr(diff);
            }
            // The strict comparison keeps the first polygon on a tie, for example when two layers
            // both score 0.
            if (d < best_) {
                best_ = d;
                ref = refs[i];
                dtVcopy(point, closest);
            }
        }
    }
    // Stays 0 when no polygon was accepted, which Nearest reports as "none".
    dtPolyRef ref = 0;
    float point[3] = {0, 0, 0};

private:
    const dtNavMeshQuery& query_;
    float center_[3], qmin_[3], qmax_[3];
    float best_ = FLT_MAX;
};

} // namespace

// Owns the Detour objects that all agents of the world share. The query and the crowd point into
// the mesh, so the mesh is initialised before them and freed after them.
struct NavigationWorld::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    // The default filter accepts polygons that have at least one flag set and gives every area the
    // same cost.
    dtQueryFilter filter;

    // Returns the polygon nearest to the centre and writes the closest point on it. On 0 the
    // output point is not written, so check the result before reading it. The point can lie
    // outside the box, since a polygon only has to overlap the box to be offered.
    dtPolyRef Nearest(const float* center, const float* ext, float* nearest) const {
        NearestPolyQuery q(*query, center, ext);
        if (dtStatusFailed(query->queryPolygons(center, ext, &filter, &q)) || !q.ref) return 0;
        dtVcopy(nearest, q.point);
        return q.ref;
    }

    // Detour's free functions accept null, so this also cleans up when the world's constructor
    // throws halfway.
    ~Detour() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    // Plans from a mesh point to the mesh point nearest `target`. The node pool bounds the search, so
    // an unreachable target costs one bounded search and never loops.
    NavMeshPathStatus Plan(dtPolyRef startRef, const float* startPos, const Vector3& target, const float* ext,
                           dtPolyRef* path, int& n, float* endPos) const {
        n = 0;
        if (!startRef) return NavMeshPathStatus::PathInvalid;
        float t[3];
        Set(t, target);
        const dtPolyRef endRef = Nearest(t, ext, endPos);
        if (!endRef) return NavMeshPathStatus::PathInvalid;
        const dtStatus s = query->findPath(startRef, endRef, startPos, endPos, &filter, path, &n, kMaxPath);
        if (dtStatusFailed(s) || n == 0) return NavMeshPathStatus::PathInvalid;
        // findPath also succeeds when it cannot reach the goal and then returns the route to the
        // closest polygon it found. Only the last polygon tells whether the target was reached.
        if (path[n - 1] == endRef) return NavMeshPathStatus::PathComplete;
        // These two details separate a search that was cut short from one that ran dry. The end
        // point is then moved onto the last polygon reached, so that it lies inside the returned
        // route.
        if (dtStatusDetail(s, DT_OUT_OF_NODES) || dtStatusDetail(s, DT_BUFFER_TOO_SMALL)) {
            // The search stopped short: walk as far as it got.
            query->closestPointOnPoly(path[n - 1], endPos, endPos, nullptr);
            return NavMeshPathStatus::PathPartial;
        }
        // Everything reachable was searched: the target lies on another island.
        n = 0;
        return NavMeshPathStatus::PathInvalid;
    }
};

NavigationWorld::NavigationWorld(World& world) : WorldModule(world), dt_(std::make_unique<Detour>()) {
    // Stored in dt_ at once, so the throw below does not leak it.
    dt_->mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    params.orig[0] = kTileOrigin;
    params.orig[2] = kTileOrigin;
    params.tileWidth = kTileSize;
    params.tileHeight = kTileSize;
    params.maxTiles = kMaxInstances;
    params.maxPolys = kMaxPolysPerTile;
    dt_->query = dtAllocNavMeshQuery();
    if (!dt_->mesh || dtStatusFailed(dt_->mesh->init(&params)) || !dt_->query ||
        dtStatusFailed(dt_->query->init(dt_->mesh, kQueryNodes)))
        throw std::runtime_error("navigation mesh initialisation failed");
    // Comes last because the crowd needs an initialised mesh. The capacity goes from 0 to 32 here.
    GrowCrowd();
}

// Agents can outlive this object, so their back pointers are cleared. They are not removed from
// the crowd one by one, as dt_ frees it whole.
NavigationWorld::~NavigationWorld() {
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->nav_ = nullptr;
    }
}

bool NavigationWorld::IsUsablePosition(const Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
           std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate &&
           std::fabs(p.z) <= kMaxCoordinate;
}

// ---- data --------------------------------------------------------------------------------------

NavMeshDataInstance NavigationWorld::AddNavMeshData(const NavMeshData& data) {
    const auto& bytes = data.tileData();
    dtMeshHeader header{};
    if (bytes.size() < sizeof(header)) {
        Log::Error("NavMesh.AddNavMeshData: the navigation data is empty");
        return {};
    }
    // Checks a copy of the header before anything is allocated or added to the mesh.
    std::memcpy(&header, bytes.data(), sizeof(header));
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION ||
        header.polyCount > kMaxPolysPerTile) {
        Log::Error("NavMesh.AddNavMeshData: the navigation data is not a usable mesh");
        return {};
    }
    if (static_cast<int>(instances_.size()) >= kMaxInstances) {
        Log::Error("NavMesh.AddNavMeshData: at most " + std::to_string(kMaxInstances) +
                   " navigation data can be added at once");
        return {};
    }
    // Takes the lowest free layer, because Detour refuses a second tile with the same x, y and
    // layer. With layers 0 and 2 in use, the new data gets 1.
    int layer = 0;
    while (std::any_of(instances_.begin(), instances_.end(),
                       [&](const Instance& i) { return i.layer == layer; }))
        ++layer;
    // Detour links its tile into the buffer it is given, so every addition needs its own copy.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
    if (!copy) return {};
    std::memcpy(copy, bytes.data(), bytes.size());
    auto* h = reinterpret_cast<dtMeshHeader*>(copy);
    // Whatever grid position was baked in, the tile goes to the one shared location. Only the copy
    // is changed, never the asset.
    h->x = 0;
    h->y = 0;
    h->layer = layer;
    dtTileRef tile = 0;
    // DT_TILE_FREE_DATA hands the copy to the mesh, which frees it when the tile is removed. That
    // holds only on success; after a failure the copy still belongs to this method.
    if (dtStatusFailed(
            dt_->mesh->addTile(copy, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA, 0, &tile))) {
        dtFree(copy);
        Log::Error("NavMesh.AddNavMeshData: the navigation data could not be added");
        return {};
    }
    // Ids start at 1 and are not reused, so 0 stays free for "none" and an old handle cannot match
    // newer data.
    instances_.push_back({nextInstanceId_++, layer, tile});
    PlaceAll();
    return {instances_.back().id};
}

void NavigationWorld::RemoveNavMeshData(NavMeshDataInstance instance) {
    auto it = std::find_if(instances_.begin(), instances_.end(),
                           [&](const Instance& i) { return i.id == instance.id; });
    // An unknown, already removed or default handle matches nothing and leaves the agents
    // undisturbed.
    if (it == instances_.end()) return;
    dt_->mesh->removeTile(static_cast<dtTileRef>(it->tile), nullptr, nullptr);
    instances_.erase(it);
    // Corridors may still name polygons of the removed tile, so the agents are placed afresh.
    PlaceAll();
}

void NavigationWorld::RemoveAllNavMeshData() {
    // With nothing to remove, agents keep their routes and are not made to plan again.
    if (instances_.empty()) return;
    for (const Instance& i : instances_)
        dt_->mesh->removeTile(static_cast<dtTileRef>(i.tile), nullptr, nullptr);
    // Agents are placed once, after the last tile is gone, and not once per tile.
    instances_.clear();
    PlaceAll();
}

size_t NavigationWorld::dataCount() const {
    return instances_.size();
}

// ---- queries -----------------------------------------------------------------------------------

bool NavigationWorld::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit,
                                     float maxDistance) const {
    hit = {};
    // Written as a negation so that a NaN distance is rejected along with negative ones.
    if (!IsUsablePosition(sourcePosition) || !(maxDistance >= 0)) return false;
    // Bounded so the tile lookup stays a handful of cells.
    const float r = std::min(maxDistance, 1000.f);
    const float ext[3] = {r, r, r};
    float center[3], nearest[3];
    Set(center, sourcePosition);
    const dtPolyRef ref = dt_->Nearest(center, ext, nearest);
    if (!ref) return false;
    const Vector3 p = Get(nearest);
    const float d = Vector3::Distance(p, sourcePosition);
    // The box reaches further than the sphere: with a distance of 1 its corner is about 1.73 away.
    // The true distance therefore decides.
    if (d > maxDistance) return false;
    hit.position = p;
    hit.distance = d;
    hit.hit = true;
    return true;
}

bool NavigationWorld::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const {
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    if (!IsUsablePosition(from) || !IsUsablePosition(to)) return false;
    // No agent is involved, so the start box has a fixed size, and the destination box uses radius
    // 0.5 and height 2.
    const float startExt[3] = {1.f, 2.f, 1.f};
    float destExt[3];
    DestinationExtents(nullptr, destExt);
    float start[3], startPos[3], endPos[3];
    Set(start, from);
    const dtPolyRef startRef = dt_->Nearest(start, startExt, startPos);
    if (!startRef) return false;
    dtPolyRef polys[kMaxPath];
    int n = 0;
    const NavMeshPathStatus status = dt_->Plan(startRef, startPos, to, destExt, polys, n, endPos);
    if (status == NavMeshPathStatus::PathInvalid) return false;
    float verts[kMaxStraightPath * 3];
    int count = 0;
    // Pulls the polygon route tight into corner points that include both the start and the end.
    dt_->query->findStraightPath(startPos, endPos, polys, n, verts, nullptr, nullptr, &count,
                                 kMaxStraightPath);
    for (int i = 0; i < count; ++i)
        path.corners.push_back(Get(&verts[i * 3]));
    path.status = status;
    return true;
}

// ---- agents ------------------------------------------------------------------------------------

void NavigationWorld::Register(NavMeshAgent& agent) {
    // A second registration is ignored; a duplicate entry would be steered and followed twice a
    // frame.
    if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
    agents_.push_back(&agent);
    agent.nav_ = this;
    Place(agent, agent.transform().position(), false);
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
    // The crowd slot is released while the agent still holds its index.
    Detach(agent);
    std::erase(agents_, &agent);
    agent.nav_ = nullptr;
}

void NavigationWorld::OnObjectDestroyed(GameObject& go) {
    // Agents leave in OnDisable; this catches any that missed it.
    auto copy = agents_;
    // Walks the copy, because Unregister erases from agents_.
    for (NavMeshAgent* a : copy)
        if (&a->gameObject() == &go) Unregister(*a);
}

// Frees the crowd slot only. Destination and route fields are left alone, which lets Place plan
// the same destination again. An agent without a slot passes through unchanged.
void NavigationWorld::Detach(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0) dt_->crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
}

// Takes the agent out of the crowd and adds it again at the nearest mesh point, so no old polygon
// reference survives. Success snaps the transform to the mesh and marks an existing destination
// for planning. An agent that finds no place stays registered with index -1, and AfterUpdate
// neither steers nor follows it.
bool NavigationWorld::Place(NavMeshAgent& agent, const Vector3& position, bool keepVelocity) {
    const Vector3 velocity = agent.velocity_;
    Detach(agent);
    agent.arrived_ = false;
    dtPolyRef ref = 0;
    float center[3] = {0, 0, 0}, nearest[3], ext[3];
    if (IsUsablePosition(position)) {
        Set(center, position);
        PlacementExtents(agent, ext);
        ref = dt_->Nearest(center, ext, nearest);
    }
    if (!ref) {
        // Off the mesh: standing still with no path until data appears under it.
        agent.position_ = position;
        agent.velocity_ = Vector3::zero;
        // Recording the position keeps AfterUpdate from trying again every frame. The next attempt
        // comes when the transform moves or the data changes.
        agent.lastWritten_ = position;
        agent.pending_ = false;
        agent.hasPath_ = false;
        agent.remaining_ = 0;
        if (agent.hasDestination_) agent.status_ = NavMeshPathStatus::PathInvalid;
        agent.corridor_->reset(0, center);
        return false;
    }
    dtCrowdAgentParams params = ParamsFor(agent);
    int idx = dt_->crowd->addAgent(nearest, &params);
    // A negative index means the crowd is full. GrowCrowd replaces the crowd object, so the retry
    // goes through dt_ again.
    if (idx < 0) {
        GrowCrowd();
        idx = dt_->crowd->addAgent(nearest, &params);
    }
    if (idx < 0) {
        Log::Error("NavMeshAgent: the crowd could not take another agent");
        return false;
    }
    agent.crowdIndex_ = idx;
    // Remembers the raw field values, not the clamped ones, because SyncParams compares against
    // the raw fields.
    agent.appliedRadius_ = agent.radius;
    agent.appliedHeight_ = agent.height;
    agent.appliedAcceleration_ = agent.acceleration;
    dtCrowdAgent* ca = dt_->crowd->getEditableAgent(idx);
    // Only the horizontal part of the speed is carried over.
    if (keepVelocity) Set(ca->vel, Vector3(velocity.x, 0.f, velocity.z));
    agent.velocity_ = Get(ca->vel);
    agent.position_ = Get(ca->npos);
    agent.corridor_->reset(ca->corridor.getFirstPoly(), ca->npos);
    // A destination survives being moved: plan it again from here.
    if (agent.hasDestination_) agent.pending_ = true;
    agent.transform().SetPosition(agent.position_);
    // Stores what the transform reports, since AfterUpdate compares against the same getter. A
    // rounding difference between writing and reading then does not look like an outside move.
    agent.lastWritten_ = agent.transform().position();
    return true;
}

// Keeps velocities, so agents that are still on a surface walk on without a halt when data is
// added or removed.
void NavigationWorld::PlaceAll() {
    for (NavMeshAgent* a : agents_)
        Place(*a, a->transform().position(), true);
}

bool NavigationWorld::WarpAgent(NavMeshAgent& agent, const Vector3& position) {
    if (!IsUsablePosition(position)) return false;
    float center[3], nearest[3], ext[3];
    Set(center, position);
    PlacementExtents(agent, ext);
    // Tested before anything is changed, so a failed warp leaves the agent where it was, with its
    // route intact.
    if (!dt_->Nearest(center, ext, nearest)) return false;
    agent.velocity_ = Vector3::zero;
    return Place(agent, Get(nearest), false);
}

// A Detour crowd has a fixed capacity, so growing means building one of twice the size, moving the
// agents over and freeing the old one. If that fails, the current crowd stays in use. Pointers and
// indices into the old crowd are void afterwards.
void NavigationWorld::GrowCrowd() {
    const int capacity = crowdCapacity_ == 0 ? kInitialCrowd : crowdCapacity_ * 2;
    dtCrowd* crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(capacity, kMaxAgentRadius, dt_->mesh)) {
        dtFreeCrowd(crowd);
        Log::Error("NavigationWorld: crowd allocation failed");
        return;
    }
    // Low-quality sampling: a handful of candidate velocities per agent is plenty for a bank floor.
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    // Move the agents over, keeping position and velocity.
    for (NavMeshAgent* a : agents_) {
        // Agents off the mesh have no slot to move, and on the first call there is no old crowd.
        if (a->crowdIndex_ < 0 || !dt_->crowd) continue;
        const dtCrowdAgent* old = dt_->crowd->getAgent(a->crowdIndex_);
        dtCrowdAgentParams params = ParamsFor(*a);
        const int idx = crowd->addAgent(old->npos, &params);
        // A newly added agent starts at rest, so its velocity is copied separately.
        if (idx >= 0) dtVcopy(crowd->getEditableAgent(idx)->vel, old->vel);
        a->crowdIndex_ = idx;
    }
    // Freed only after the loop, which reads positions and velocities out of it.
    dtFreeCrowd(dt_->crowd);
    dt_->crowd = crowd;
    crowdCapacity_ = capacity;
}

// Pushes parameters to the crowd only when a field has changed since the last time. Speed is not
// compared, because Steer reads it afresh each frame.
void NavigationWorld::SyncParams(NavMeshAgent& a) {
    if (a.radius == a.appliedRadius_ && a.height == a.appliedHeight_ &&
        a.acceleration == a.appliedAcceleration_)
        return;
    dtCrowdAgentParams params = ParamsFor(a);
    dt_->crowd->updateAgentParameters(a.crowdIndex_, &params);
    a.appliedRadius_ = a.radius;
    a.appliedHeight_ = a.height;
    a.appliedAcceleration_ = a.acceleration;
}

// Turns a pending destination into a corridor. The pending flag is cleared first, so a failed plan
// is not repeated every frame; it takes a new request or a new placement to try again.
void NavigationWorld::ResolvePath(NavMeshAgent& a) {
    a.pending_ = false;
    a.arrived_ = false;
    if (a.crowdIndex_ < 0 || !a.hasDestination_) {
        a.hasPath_ = false;
        a.remaining_ = 0;
        a.status_ = NavMeshPathStatus::PathInvalid;
        return;
    }
    // Starts from the polygon the crowd already tracks, which saves a search and keeps the agent
    // on its own layer.
    const dtCrowdAgent* ca = dt_->crowd->getAgent(a.crowdIndex_);
    const dtPolyRef startRef = ca->corridor.getFirstPoly();
    float ext[3], endPos[3];
    DestinationExtents(&a, ext);
    dtPolyRef path[kMaxPath];
    int n = 0;
    a.status_ = dt_->Plan(startRef, ca->npos, a.destination_, ext, path, n, endPos);
    // Done before the status check, so that an invalid plan leaves the corridor at the agent and
    // not on the old route. setCorridor below sets only the target and polygons and relies on this
    // start position.
    a.corridor_->reset(startRef, ca->npos);
    if (a.status_ == NavMeshPathStatus::PathInvalid) {
        a.hasPath_ = false;
        a.remaining_ = 0;
        return;
    }
    a.corridor_->setCorridor(endPos, path, n);
    a.hasPath_ = true;
    // Fills in the next corner at once, since Steer uses it in the same frame.
    UpdateCorners(a);
}

// Derives the next corner, the remaining distance and the arrival state from the corridor. It runs
// after planning and after each crowd step, so Steer works with values from the latest position.
void NavigationWorld::UpdateCorners(NavMeshAgent& a) {
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    const int n = a.corridor_->findCorners(verts, flags, polys, kMaxCorners, dt_->query, &dt_->filter);
    const float* prev = a.corridor_->getPos();
    float d = 0;
    // Adds up the legs: from the origin over (3,0,0) to (3,0,4) gives 3 + 4 = 7.
    for (int i = 0; i < n; ++i) {
        d += dtVdist(prev, &verts[i * 3]);
        prev = &verts[i * 3];
    }
    // Detour drops corners that are practically under the agent, so an empty list counts as being
    // at the end.
    a.cornersReachEnd_ = n == 0 || (flags[n - 1] & DT_STRAIGHTPATH_END);
    // Past the corners looked at, the rest is counted straight to the end.
    if (!a.cornersReachEnd_) d += dtVdist(prev, a.corridor_->getTarget());
    a.nextCorner_ = Get(n > 0 ? &verts[0] : a.corridor_->getTarget());
    a.remaining_ = d;

    const float stop = std::max(Finite(a.stoppingDistance, 0.f), 0.f);
    if (!a.arrived_) {
        // The end must be in view, because otherwise the distance is only an estimate.
        if (a.cornersReachEnd_ && d <= stop + kArriveSlack) {
            a.arrived_ = true;
            dtCrowdAgent* ca = dt_->crowd->getEditableAgent(a.crowdIndex_);
            // Clears the crowd's velocities as well, or the agent would coast on past its spot.
            dtVset(ca->vel, 0, 0, 0);
            dtVset(ca->dvel, 0, 0, 0);
            dtVset(ca->nvel, 0, 0, 0);
            a.velocity_ = Vector3::zero;
        }
    } else if (d > stop + kResumeSlack) {
        a.arrived_ = false; // pushed off its spot: walk back
    }
}

// Requests a horizontal velocity towards the next corner, or zero when there is no route to walk,
// planning is pending or the agent has arrived or is stopped. The request goes out even when it is
// zero, because the crowd keeps applying the last one.
void NavigationWorld::Steer(NavMeshAgent& a, float dt) {
    float desired[3] = {0, 0, 0};
    if (a.hasPath_ && !a.pending_ && !a.arrived_ && !a.isStopped) {
        Vector3 dir = a.nextCorner_ - a.position_;
        dir.y = 0;
        const float len = dir.magnitude();
        // Avoids dividing by a length near zero when the agent stands on the corner.
        if (len > 1e-4f) {
            float v = std::max(Finite(a.speed, 0.f), 0.f);
            // Braking needs the real end of the route, so corners that do not reach it are passed
            // at full speed.
            if (a.cornersReachEnd_) {
                const float left =
                    std::max(a.remaining_ - std::max(Finite(a.stoppingDistance, 0.f), 0.f), 0.f);
                // The highest speed that can still brake to zero in the distance left:
                // acceleration 8 with 1 unit left allows 4 units per second.
                if (a.autoBraking)
                    v = std::min(v, std::sqrt(2.f * std::max(Finite(a.acceleration, 0.f), 0.f) * left));
                // With 0.1 units left and a step of 0.05 s the limit is 2 units per second. This
                // needs dt above zero, which AfterUpdate checks.
                v = std::min(v, left / dt); // never step past the stopping point
            }
            Set(desired, dir * (v / len));
        }
    }
    dt_->crowd->requestMoveVelocity(a.crowdIndex_, desired);
}

// Copies the crowd's result for one agent into its corridor, its fields and its transform.
void NavigationWorld::Follow(NavMeshAgent& a, float dt) {
    const dtCrowdAgent* ca = dt_->crowd->getAgent(a.crowdIndex_);
    if (!ca->active || ca->state != DT_CROWDAGENT_STATE_WALKING) return;
    a.velocity_ = Get(ca->vel);
    a.position_ = Get(ca->npos);
    if (a.hasPath_ && !a.pending_) {
        // Avoidance and collisions can push the agent off the straight line, so the corridor's
        // start is moved along to the real position before the corners are computed.
        a.corridor_->movePosition(ca->npos, dt_->query, &dt_->filter);
        UpdateCorners(a);
    }
    Transform& t = a.transform();
    // Skips the transform write for shifts up to a millionth of a unit, which leaves standing
    // agents untouched.
    const bool moved = (a.position_ - a.lastWritten_).sqrMagnitude() > 1e-12f;
    if (moved) t.SetPosition(a.position_);
    if (a.updateRotation) {
        const Vector3 flat(a.velocity_.x, 0.f, a.velocity_.z);
        // Turning is limited to angularSpeed times dt per frame, and the heading follows the
        // actual velocity, including avoidance, not the route.
        if (flat.sqrMagnitude() > kTurnSpeed * kTurnSpeed) {
            const Quaternion current = t.rotation();
            const Quaternion next = Quaternion::RotateTowards(
                current, Quaternion::LookRotation(flat), std::max(Finite(a.angularSpeed, 0.f), 0.f) * dt);
            if (next != current) t.SetRotation(next);
        }
    }
    if (moved) a.lastWritten_ = t.position();
}

// Works in passes: the velocities of all agents are requested before the single crowd update, so
// avoidance sees this frame's intentions, and results are read only afterwards.
void NavigationWorld::AfterUpdate() {
    const float dt = world().clock().deltaTime;
    for (NavMeshAgent* a : agents_) {
        // Game code moved the transform: the agent follows, as if warped there.
        const Vector3 p = a->transform().position();
        // Squared threshold, so a shift above 0.0001 units counts as an outside move. This runs
        // before planning, because Place may mark the destination as pending.
        if ((p - a->lastWritten_).sqrMagnitude() > 1e-8f) Place(*a, p, false);
        // Runs for agents off the mesh too, so a destination set there becomes an invalid path and
        // does not stay pending.
        if (a->pending_) ResolvePath(*a);
        if (a->crowdIndex_ < 0) continue;
        SyncParams(*a);
        if (dt > 0) Steer(*a, dt);
    }
    // Time scale 0 freezes the agents: no steering, integration or collision push.
    if (dt <= 0 || agents_.empty()) return;
    dt_->crowd->update(dt, nullptr);
    for (NavMeshAgent* a : agents_)
        if (a->crowdIndex_ >= 0) Follow(*a, dt);
}

} // namespace Engine
