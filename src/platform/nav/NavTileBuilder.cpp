/*
 * Turns the triangles of one tile into a packed block of Detour navigation data. build voxelizes
 * them with Recast, filters and compacts the voxels, carves out obstacles, erodes by the agent
 * radius, then traces regions into contours, polygons and a detail mesh, which Detour packs. Each
 * stage works on the result of earlier ones, so their order matters. A tile with nothing walkable
 * gives an empty result, while a failing step throws std::runtime_error with the tile's
 * coordinates.
 */
#include "platform/nav/NavTileBuilder.h"

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace bl {

namespace {

struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Takes ownership of a fresh Recast object at once, so the early returns and throws in build
// release it; a null from the allocator becomes an exception.
template <class T, class D>
std::unique_ptr<T, D> allocated(T* p) {
    if (!p) throw std::runtime_error("NavMesh: out of memory while building a tile");
    return std::unique_ptr<T, D>(p);
}

// The Recast context is created with logging off, so this exception is what tells which step
// failed and on which tile.
void require(bool ok, const char* step, int tx, int ty) {
    if (!ok)
        throw std::runtime_error(std::string("NavMesh: Recast failed to ") + step + " for tile (" +
                                 std::to_string(tx) + ", " + std::to_string(ty) + ")");
}

// Area seen from above, as half the cross product of two edges in x and z: (0,0), (2,0), (0,2)
// gives |2*2 - 0*0| / 2 = 2. A vertical triangle gives 0 and is skipped when carving.
float footprintArea(Vec3 a, Vec3 b, Vec3 c) {
    return std::fabs((b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x)) * 0.5f;
}

}  // namespace

void NavTileBuilder::DetourFree::operator()(unsigned char* data) const { dtFree(data); }

NavTileBuilder::NavTileBuilder(const NavGeometry& geometry, const NavMeshSettings& settings,
                               const std::vector<float>& vertices,
                               const std::vector<unsigned char>& recastAreas,
                               const std::array<uint16_t, 32>& areaFlags, Vec3 worldMin,
                               Vec3 worldMax)
    : geometry_(geometry), settings_(settings), vertices_(vertices), recastAreas_(recastAreas),
      areaFlags_(areaFlags), worldMin_(worldMin), worldMax_(worldMax),
      context_(std::make_unique<rcContext>(false)) {}

NavTileBuilder::~NavTileBuilder() = default;

// Voxels added on each side of a tile so that erosion and region building see the ground beyond
// it; without them a tile's edge would be eroded like a wall. Radius 0.5 with cells of 0.3 gives
// ceil(1.67) + 3 = 5.
int NavTileBuilder::borderVoxels() const {
    return static_cast<int>(std::ceil(settings_.agentRadius / settings_.cellSize)) + 3;
}

NavTileBuilder::TileData NavTileBuilder::build(int tx, int ty, const std::vector<int>& triangles) {
    const NavMeshSettings& s = settings_;
    rcContext* ctx = context_.get();

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is not smaller or more
    // able than asked. With cells 0.2 high, a height of 1.9 becomes 10 voxels and a climb of 0.5
    // becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Recast measures regions in cells, so square metres are divided by one cell's area: 4 with
    // cells of 0.5 gives 16.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = borderVoxels();
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;

    const float tileWorld = s.tileSize * s.cellSize;
    const float pad = cfg.borderSize * s.cellSize;
    // With 64 cells of 0.3 and a border of 5, a tile spans 19.2 and the pad is 1.5, so tile 1 runs
    // from 17.7 to 39.9 past worldMin_.x, which is 74 cells.
    cfg.bmin[0] = worldMin_.x + tx * tileWorld - pad;
    cfg.bmin[1] = worldMin_.y;
    cfg.bmin[2] = worldMin_.z + ty * tileWorld - pad;
    cfg.bmax[0] = worldMin_.x + (tx + 1) * tileWorld + pad;
    cfg.bmax[1] = worldMax_.y;
    cfg.bmax[2] = worldMin_.z + (ty + 1) * tileWorld + pad;

    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(triangles.size() * 3);
    areas.reserve(triangles.size());
    for (int t : triangles) {
        for (int k = 0; k < 3; ++k) tris.push_back(static_cast<int>(geometry_.indices()[t * 3 + k]));
        areas.push_back(recastAreas_[t]);
    }

    auto solid = allocated<rcHeightfield, HeightfieldFree>(rcAllocHeightfield());
    require(rcCreateHeightfield(ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
            "create the heightfield", tx, ty);
    require(rcRasterizeTriangles(ctx, vertices_.data(), static_cast<int>(geometry_.vertices().size()),
                                 tris.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                                 cfg.walkableClimb),
            "rasterize the triangles", tx, ty);
    // These filters change which solid spans are walkable, so they must run before the compact
    // heightfield copies that state.
    rcFilterLowHangingWalkableObstacles(ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(ctx, cfg.walkableHeight, *solid);

    auto compact = allocated<rcCompactHeightfield, CompactFree>(rcAllocCompactHeightfield());
    require(rcBuildCompactHeightfield(ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact),
            "build the compact heightfield", tx, ty);
    solid.reset();

    // Rasterizing keeps the walkable one of two spans that meet within a step, so a low
    // obstacle would still be walked over; carving its footprint makes it a hole, which
    // erosion then widens by the agent radius.
    for (int t : triangles) {
        if (geometry_.areas()[t] != NavGeometry::kNotWalkable) continue;
        Vec3 a = geometry_.corner(t, 0), b = geometry_.corner(t, 1), c = geometry_.corner(t, 2);
        if (footprintArea(a, b, c) < 1e-6f) continue;
        const float poly[9] = {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
        // Widened by one climb so that ground within a step of the triangle is carved too: a flat
        // one at height 0.3 with climb 0.4 clears from -0.1 to 0.7.
        const float lo = std::min({a.y, b.y, c.y}) - s.agentClimb;
        const float hi = std::max({a.y, b.y, c.y}) + s.agentClimb;
        rcMarkConvexPolyArea(ctx, poly, 3, lo, hi, RC_NULL_AREA, *compact);
    }

    require(rcErodeWalkableArea(ctx, cfg.walkableRadius, *compact), "erode the walkable area", tx, ty);
    require(rcBuildDistanceField(ctx, *compact), "build the distance field", tx, ty);
    require(rcBuildRegions(ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea),
            "build regions", tx, ty);

    auto contours = allocated<rcContourSet, ContoursFree>(rcAllocContourSet());
    require(rcBuildContours(ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours),
            "trace contours", tx, ty);
    if (contours->nconts == 0) return {};

    auto poly = allocated<rcPolyMesh, PolyMeshFree>(rcAllocPolyMesh());
    require(rcBuildPolyMesh(ctx, *contours, cfg.maxVertsPerPoly, *poly), "build polygons", tx, ty);
    if (poly->npolys == 0) return {};
    // Detour would refuse such a tile with a bare false; checking first gives an error that names
    // the remedy.
    if (poly->nverts >= 0xffff)
        throw std::runtime_error("NavMesh: tile (" + std::to_string(tx) + ", " + std::to_string(ty) +
                                 ") has too many vertices for 16-bit indices; use a smaller tileSize");
    auto detail = allocated<rcPolyMeshDetail, DetailFree>(rcAllocPolyMeshDetail());
    require(rcBuildPolyMeshDetail(ctx, *poly, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail),
            "build the detail mesh", tx, ty);

    // The shift by one keeps area id 0 apart from RC_NULL_AREA, which is 0. A Recast area of 4
    // becomes id 3 and takes areaFlags_[3], so ids must stay below 32.
    std::vector<unsigned short> flags(poly->npolys);
    for (int i = 0; i < poly->npolys; ++i) {
        const int areaId = poly->areas[i] - 1;  // Recast areas are the area id + 1
        poly->areas[i] = static_cast<unsigned char>(areaId);
        flags[i] = areaFlags_[areaId];
    }

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = flags.data();
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these three in world units, not the voxel counts held in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // The polygon mesh's bounds leave out the border, which rcBuildContours removed; cfg.bmin
    // would shift the tile by the pad.
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    require(dtCreateNavMeshData(&params, &data, &size), "pack the Detour tile", tx, ty);
    TileData out;
    // The block comes from dtAlloc, so the owner frees it with dtFree.
    out.data.reset(data);
    out.size = size;
    out.polygons = poly->npolys;
    return out;
}

}  // namespace bl
