/*
 * Gathers boxes, quads and triangles as world-space triangle lists, one for walkable and one for
 * obstacle geometry, and turns them into a single Detour navigation tile. The Add methods all end
 * in Append, which checks a source and bakes its matrix into the vertices. Build then runs the
 * Recast stages in a fixed order: voxels, filters, compact field, erosion, regions, contours,
 * polygons and detail heights, each stage reading the one before. Build leaves the collected
 * geometry untouched, so more can be added and baked again.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "Recast.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// Recast reports problems through its context; pass errors on to the engine log.
class BuildContext : public rcContext {
public:
    // Passing true enables logging in the base class; without it doLog would not be called and
    // lastError would stay empty.
    BuildContext() : rcContext(true) {}
    std::string lastError;

protected:
    // Each error overwrites the one before, so Build reports the latest. Warnings and progress
    // messages are dropped.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        lastError.assign(msg, static_cast<size_t>(len));
    }
};

// Recast objects must go back through their matching free function, not delete. With these
// deleters a unique_ptr releases them on each early return from Build.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Grid cells beyond this would take hundreds of megabytes; a bank floor needs a tiny fraction.
constexpr long long kMaxGridCells = 4096LL * 4096LL;

bool Finite(float v) {
    return std::isfinite(v);
}

// Twelve triangles, two per box face, numbered for the corner order of BoxCorners: 0 to 3 are the
// bottom, 4 to 7 the top. Changing either order alone would scramble the faces.
const std::vector<int>& BoxIndices() {
    static const std::vector<int> indices = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                                             1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3, 3, 7, 4, 3, 4, 0};
    return indices;
}

// Corners go round the bottom face and then round the top in the same order, so corner i + 4 lies
// directly above corner i.
std::vector<Vector3> BoxCorners(const Vector3& c, const Vector3& size) {
    const Vector3 h = size * 0.5f;
    return {{c.x - h.x, c.y - h.y, c.z - h.z}, {c.x + h.x, c.y - h.y, c.z - h.z},
            {c.x + h.x, c.y - h.y, c.z + h.z}, {c.x - h.x, c.y - h.y, c.z + h.z},
            {c.x - h.x, c.y + h.y, c.z - h.z}, {c.x + h.x, c.y + h.y, c.z - h.z},
            {c.x + h.x, c.y + h.y, c.z + h.z}, {c.x - h.x, c.y + h.y, c.z + h.z}};
}

} // namespace

// Adds a source completely or not at all: indices and transformed vertices are checked before the
// soup is touched, so a rejected source leaves earlier geometry intact.
void NavMeshBuilder::Append(Soup& soup, const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                            const Matrix4x4& localToWorld) {
    if (indices.size() % 3 != 0) {
        Log::Error("NavMeshBuilder: triangle index count is not a multiple of 3; source skipped");
        return;
    }
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            Log::Error("NavMeshBuilder: triangle index out of range; source skipped");
            return;
        }
    std::vector<Vector3> world;
    world.reserve(vertices.size());
    for (const Vector3& v : vertices) {
        Vector3 w = localToWorld.MultiplyPoint3x4(v);
        if (!Finite(w.x) || !Finite(w.y) || !Finite(w.z)) {
            Log::Error("NavMeshBuilder: non-finite vertex; source skipped");
            return;
        }
        world.push_back(w);
    }
    // Soup vertices are stored as flat x, y, z floats, and source indices start at zero, so they
    // are shifted past what is already there. After one box the soup holds 24 floats, base is 8,
    // and index 2 of the next box becomes 10.
    const int base = static_cast<int>(soup.verts.size() / 3);
    for (const Vector3& w : world)
        soup.verts.insert(soup.verts.end(), {w.x, w.y, w.z});
    for (int i : indices)
        soup.indices.push_back(base + i);
}

void NavMeshBuilder::AddBox(const Matrix4x4& localToWorld, const Vector3& center, const Vector3& size,
                            NavMeshSourceKind kind) {
    Append(SoupFor(kind), BoxCorners(center, size), BoxIndices(), localToWorld);
}

void NavMeshBuilder::AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation,
                            NavMeshSourceKind kind) {
    // The centre goes into the matrix and the local centre is zero, so the box turns about its own
    // middle. Passing the centre in both places would apply it twice.
    AddBox(Matrix4x4::TRS(center, rotation, Vector3::one), Vector3::zero, size, kind);
}

void NavMeshBuilder::AddBox(const Transform& transform, const Vector3& center, const Vector3& size,
                            NavMeshSourceKind kind) {
    AddBox(transform.localToWorldMatrix(), center, size, kind);
}

void NavMeshBuilder::AddQuad(const Matrix4x4& localToWorld, const Vector3& center, const Vector2& size) {
    // The second component of size runs along z, since the quad lies flat in local space.
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    std::vector<Vector3> v = {{center.x - hx, center.y, center.z - hz},
                              {center.x + hx, center.y, center.z - hz},
                              {center.x + hx, center.y, center.z + hz},
                              {center.x - hx, center.y, center.z + hz}};
    Append(walkable_, v, {0, 1, 2, 0, 2, 3}, localToWorld);
}

void NavMeshBuilder::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                  const Matrix4x4& localToWorld, NavMeshSourceKind kind) {
    Append(SoupFor(kind), vertices, indices, localToWorld);
}

void NavMeshBuilder::Clear() {
    // Only geometry is dropped; the build settings stay for the next bake.
    walkable_ = {};
    obstacles_ = {};
}

std::unique_ptr<NavMeshData> NavMeshBuilder::Build(std::string* error) const {
    BuildContext ctx;
    // Failures from here on leave through this helper, which appends the last Recast error if
    // there is one, logs the text and copies it to the caller's string. On success that string is
    // not written.
    auto fail = [&](std::string why) -> std::unique_ptr<NavMeshData> {
        if (!ctx.lastError.empty()) why += " (" + ctx.lastError + ")";
        Log::Error("NavMeshBuilder: " + why);
        if (error) *error = why;
        return nullptr;
    };
    const NavMeshBuildSettings& s = settings_;
    for (float v : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight,
                    s.minRegionArea})
        if (!Finite(v) || v < 0) return fail("build settings must be finite and not negative");
    if (s.cellSize < 0.01f || s.cellHeight < 0.01f || s.agentHeight <= 0)
        return fail("cell size, cell height and agent height must be positive (cells at least 0.01)");
    if (walkable_.indices.empty()) return fail("no walkable geometry");

    // Bounds of everything, so obstacles reaching past the floor still cut it.
    float bmin[3], bmax[3];
    rcCalcBounds(walkable_.verts.data(), static_cast<int>(walkable_.verts.size() / 3), bmin, bmax);
    // rcCalcBounds starts from the first vertex, so it must not be given an empty list. The
    // walkable list is known to have vertices because its indices are not empty and Append checked
    // them against the vertices.
    if (!obstacles_.verts.empty()) {
        float omin[3], omax[3];
        rcCalcBounds(obstacles_.verts.data(), static_cast<int>(obstacles_.verts.size() / 3), omin, omax);
        for (int i = 0; i < 3; ++i) {
            bmin[i] = std::min(bmin[i], omin[i]);
            bmax[i] = std::max(bmax[i], omax[i]);
        }
    }
    bmax[1] += s.agentHeight; // room above the highest surface for the clearance test

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    // At 90 degrees the cosine limit would fall to zero and vertical walls would count as
    // walkable.
    cfg.walkableSlopeAngle = std::min(s.agentSlope, 89.f);
    // World sizes become whole cells, rounded to the cautious side: height and radius up, climb
    // down. With 0.25 cells, a height of 1.9 is 7.6 and becomes 8, while a climb of 0.4 is 1.6 and
    // becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // The setting is a world area and is converted to a cell count: 2 square units at cell size
    // 0.25 are 2 / 0.0625 = 32 cells. The merge limit below is already in cells, so its world area
    // changes with the cell size.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Widening to long long before multiplying keeps a huge grid from overflowing int and slipping
    // under the limit. A zero width or height means the geometry spans less than about half a cell
    // on that axis.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells)
        return fail("geometry too large for the cell size (" + std::to_string(cfg.width) + " x " +
                    std::to_string(cfg.height) + " cells)");
    if ((bmax[1] - bmin[1]) / cfg.ch > 65000.f) return fail("geometry too tall for the cell height");

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield allocation failed");

    // Walkable sources: faces within the slope limit either way up, since callers' winding varies.
    const float cosSlope = std::cos(cfg.walkableSlopeAngle / 180.f * RC_PI);
    auto rasterize = [&](const Soup& soup, bool walkable) {
        const int nt = static_cast<int>(soup.indices.size() / 3);
        // Triangles start as null area and are still rasterized that way, so obstacles and faces
        // that are too steep fill space in the heightfield.
        std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
        if (walkable)
            for (int t = 0; t < nt; ++t) {
                const float* a = &soup.verts[static_cast<size_t>(soup.indices[t * 3]) * 3];
                const float* b = &soup.verts[static_cast<size_t>(soup.indices[t * 3 + 1]) * 3];
                const float* c = &soup.verts[static_cast<size_t>(soup.indices[t * 3 + 2]) * 3];
                float e0[3], e1[3], n[3];
                rcVsub(e0, b, a);
                rcVsub(e1, c, a);
                rcVcross(n, e0, e1);
                const float len = std::sqrt(rcVdot(n, n));
                // The length test keeps triangles of almost no area from dividing by zero; they
                // stay null.
                if (len > 1e-9f && std::fabs(n[1]) / len >= cosSlope)
                    areas[static_cast<size_t>(t)] = RC_WALKABLE_AREA;
            }
        // An empty list counts as success, because a bake without obstacles is normal.
        return nt == 0 ||
               rcRasterizeTriangles(&ctx, soup.verts.data(), static_cast<int>(soup.verts.size() / 3),
                                    soup.indices.data(), areas.data(), nt, *solid, cfg.walkableClimb);
    };
    if (!rasterize(walkable_, true) || !rasterize(obstacles_, false)) return fail("rasterization failed");

    // This filter can make low spans walkable, while the next two only take walkability away.
    // Running it first means the steps it admits are still tested for ledges and headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compact heightfield failed");
    // The compact field replaces the voxel field from here on, so its memory is released before
    // the later stages allocate theirs.
    solid.reset();
    // Pulls the walkable area back from walls and edges by the agent radius, so that a path for
    // the agent's centre keeps its body clear. It must come before the distance field and regions,
    // which are built from the area that remains.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion failed");
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field failed");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions failed");

    std::unique_ptr<rcContourSet, ContourFree> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("contours failed");
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return fail("polygon mesh failed");
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    // Samples surface heights from the compact field, which is why that field has to live until
    // this point.
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("detail mesh failed");
    if (pmesh->npolys == 0) return fail("nothing walkable remains after erosion by the agent radius");
    // Polygons store 16-bit vertex indices and 0xffff marks an unused slot, so it cannot also name
    // a vertex.
    if (pmesh->nverts >= 0xffff) return fail("polygon mesh has too many vertices");

    // Detour's default filter only passes polygons with a flag set.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these three in world units, so the original settings are passed and not the
    // rounded cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding volume tree lets spatial queries skip most polygons in the tile instead of
    // scanning them all.
    params.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) return fail("Detour tile creation failed");
    // Detour allocated this buffer, so it is copied into a vector the result can own and then
    // returned through dtFree.
    std::vector<unsigned char> tile(navData, navData + navDataSize);
    dtFree(navData);
    // The bounds come from the polygon mesh, so the upper y includes the headroom added earlier
    // and is not the height of the top surface.
    return std::make_unique<NavMeshData>(
        std::move(tile), s, Vector3(pmesh->bmin[0], pmesh->bmin[1], pmesh->bmin[2]),
        Vector3(pmesh->bmax[0], pmesh->bmax[1], pmesh->bmax[2]), pmesh->npolys);
}

} // namespace Engine
