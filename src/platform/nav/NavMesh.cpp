/*
 * Turns a triangle soup into a tiled Detour mesh once, in the constructor, and then answers path
 * and point questions on it. Area ids are first mapped to Detour's 16 flag bits; build then sizes
 * the tile grid, marks walkable triangles, sorts them into tiles and adds the tiles that yield
 * data. Later calls turn an area mask into the same flag bits, look up polygons near their points
 * and search with query_. A build that ends with no polygon throws, so a constructed NavMesh has
 * at least one.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavTileBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

namespace bl {

namespace {

// Search state of the mesh's own queries; enough for a path across a 400 m world.
constexpr int kQueryNodes = 8192;
// Bounds both the polygons of a route and the corners pulled from it; a route cut off here comes
// back partial.
constexpr int kMaxPathPolys = 2048;
// Detour's 32-bit polygon references: tile bits + polygon bits, leaving 10 for the salt.
constexpr int kReferenceBits = 22;

Vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }

void checkSettings(const NavMeshSettings& s) {
    auto fail = [](const char* what) {
        throw std::runtime_error(std::string("NavMesh: invalid build settings: ") + what);
    };
    // Written as !(x > 0) rather than x <= 0 so that NaN is refused too.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0)) fail("cellSize and cellHeight must be positive");
    if (!(s.agentHeight > 0)) fail("agentHeight must be positive");
    if (s.agentRadius < 0 || s.agentClimb < 0) fail("agentRadius and agentClimb must not be negative");
    if (!(s.agentMaxSlope > 0 && s.agentMaxSlope < 90)) fail("agentMaxSlope must be between 0 and 90 degrees");
    if (s.tileSize < 8 || s.tileSize > 1024) fail("tileSize must be 8..1024 voxels");
}

std::string describe(const NavGeometry& g) {
    return std::to_string(g.triangleCount()) + " triangles";
}

std::string tileName(int x, int z) { return "tile (" + std::to_string(x) + ", " + std::to_string(z) + ")"; }

struct TileGrid {
    Vec3 lo, hi;  // bounds of the geometry
    float tileWorld = 0;
    int tilesX = 0, tilesZ = 0;
    int maxPolys = 0;  // per tile, as many as the polygon bits of a reference address
    size_t index(int x, int z) const { return static_cast<size_t>(z) * tilesX + x; }
};

// Needs at least one vertex, which the constructor ensures by refusing geometry without triangles.
// With tileSize 64 and cellSize 0.25 a tile is 16 wide, so a 100 x 100 world needs ceil(6.25) = 7
// tiles a side, 49 in total.
TileGrid planTiles(const NavGeometry& geometry, const NavMeshSettings& s) {
    TileGrid grid;
    grid.lo = grid.hi = geometry.vertices().front();
    for (Vec3 v : geometry.vertices()) {
        grid.lo = {std::min(grid.lo.x, v.x), std::min(grid.lo.y, v.y), std::min(grid.lo.z, v.z)};
        grid.hi = {std::max(grid.hi.x, v.x), std::max(grid.hi.y, v.y), std::max(grid.hi.z, v.z)};
    }
    grid.tileWorld = s.tileSize * s.cellSize;
    // Geometry with no width along an axis would give 0 tiles, so at least one is kept.
    grid.tilesX = std::max(1, static_cast<int>(std::ceil((grid.hi.x - grid.lo.x) / grid.tileWorld)));
    grid.tilesZ = std::max(1, static_cast<int>(std::ceil((grid.hi.z - grid.lo.z) / grid.tileWorld)));
    const unsigned tiles = static_cast<unsigned>(grid.tilesX * grid.tilesZ);
    // Bits needed to number the tiles from 0. For 49 tiles bit_width(48) is 6, leaving 16 polygon
    // bits, or 65536 polygons a tile.
    const int tileBits = std::max(1, static_cast<int>(std::bit_width(tiles - 1)));
    const int polyBits = kReferenceBits - tileBits;
    if (polyBits < 8)
        throw std::runtime_error("NavMesh: the world needs " + std::to_string(grid.tilesX) + " x " +
                                 std::to_string(grid.tilesZ) +
                                 " tiles, too many for 32-bit polygon references; raise tileSize or cellSize");
    grid.maxPolys = 1 << polyBits;
    return grid;
}

std::vector<float> flatVertices(const NavGeometry& geometry) {
    std::vector<float> flat;
    flat.reserve(geometry.vertices().size() * 3);
    for (Vec3 v : geometry.vertices()) flat.insert(flat.end(), {v.x, v.y, v.z});
    return flat;
}

// Recast's walkable test only looks at the slope; the area id and "not walkable" come on top.
std::vector<unsigned char> recastAreas(const NavGeometry& geometry, const std::vector<float>& vertices,
                                       const NavMeshSettings& s) {
    const std::vector<int> tris(geometry.indices().begin(), geometry.indices().end());
    const int triCount = static_cast<int>(geometry.triangleCount());
    // Recast sets the triangles flat enough to walk on and leaves the rest as they were, so the
    // array must start as not walkable.
    std::vector<unsigned char> areas(triCount, RC_NULL_AREA);
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, s.agentMaxSlope, vertices.data(), static_cast<int>(vertices.size() / 3),
                            tris.data(), triCount, areas.data());
    bool anyWalkable = false;
    for (int t = 0; t < triCount; ++t) {
        const uint8_t area = geometry.areas()[t];
        const bool walkable = areas[t] == RC_WALKABLE_AREA && area != NavGeometry::kNotWalkable;
        // Ids are stored one higher because 0 is Recast's null area: id 0 becomes 1 and id 31
        // becomes 32.
        areas[t] = walkable ? static_cast<unsigned char>(area + 1) : RC_NULL_AREA;
        anyWalkable = anyWalkable || walkable;
    }
    if (!anyWalkable)
        throw std::runtime_error("NavMesh: nothing is walkable in the geometry (" + describe(geometry) +
                                 "): every triangle is marked not walkable, steeper than " +
                                 std::to_string(s.agentMaxSlope) +
                                 " degrees, or faces down (walkable faces run clockwise seen from above)");
    return areas;
}

void initMesh(dtNavMesh& mesh, const TileGrid& grid) {
    dtNavMeshParams params{};
    // Tile (0, 0) starts at the low corner of the bounds, the origin bucketTriangles counts from.
    // The two must agree, or triangles land in the wrong tiles.
    params.orig[0] = grid.lo.x;
    params.orig[1] = grid.lo.y;
    params.orig[2] = grid.lo.z;
    params.tileWidth = grid.tileWorld;
    params.tileHeight = grid.tileWorld;
    params.maxTiles = grid.tilesX * grid.tilesZ;
    params.maxPolys = grid.maxPolys;
    if (dtStatusFailed(mesh.init(&params)))
        throw std::runtime_error("NavMesh: Detour could not set up a mesh of " + std::to_string(params.maxTiles) +
                                 " tiles");
}

// Triangles per tile, with the padding around each tile that its build rasterizes too.
std::vector<std::vector<int>> bucketTriangles(const NavGeometry& geometry, const TileGrid& grid, float pad) {
    std::vector<std::vector<int>> buckets(static_cast<size_t>(grid.tilesX) * grid.tilesZ);
    auto tileOf = [&](float v, float origin, int count) {
        // The clamp keeps padded edges inside the grid and puts a point on the far border, which
        // can floor to count, into the last tile.
        return std::clamp(static_cast<int>(std::floor((v - origin) / grid.tileWorld)), 0, count - 1);
    };
    for (int t = 0; t < static_cast<int>(geometry.triangleCount()); ++t) {
        Vec3 a = geometry.corner(t, 0), b = geometry.corner(t, 1), c = geometry.corner(t, 2);
        // With tiles 16 wide and pad 1, a triangle from 15.5 to 20 is widened to 14.5..21 and goes
        // into tiles 0 and 1.
        const int x0 = tileOf(std::min({a.x, b.x, c.x}) - pad, grid.lo.x, grid.tilesX);
        const int x1 = tileOf(std::max({a.x, b.x, c.x}) + pad, grid.lo.x, grid.tilesX);
        const int z0 = tileOf(std::min({a.z, b.z, c.z}) - pad, grid.lo.z, grid.tilesZ);
        const int z1 = tileOf(std::max({a.z, b.z, c.z}) + pad, grid.lo.z, grid.tilesZ);
        // Goes by the bounding rectangle, so a slanted triangle can be listed in a tile it does
        // not touch.
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) buckets[grid.index(x, z)].push_back(t);
    }
    return buckets;
}

// Hands the tile to the mesh and returns its polygon count (0 for an empty tile).
int addTile(dtNavMesh& mesh, const TileGrid& grid, NavTileBuilder::TileData tile, int x, int z) {
    if (!tile.data) return 0;
    if (tile.polygons > grid.maxPolys)
        throw std::runtime_error("NavMesh: " + tileName(x, z) + " has " + std::to_string(tile.polygons) +
                                 " polygons, more than the " + std::to_string(grid.maxPolys) +
                                 " its references can address; use a smaller tileSize");
    // With DT_TILE_FREE_DATA the mesh takes the buffer over once this succeeds. On failure tile
    // still owns it and frees it as the exception leaves.
    if (dtStatusFailed(mesh.addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr)))
        throw std::runtime_error("NavMesh: Detour rejected " + tileName(x, z));
    tile.data.release();  // the mesh frees it now
    return tile.polygons;
}

}  // namespace

float NavPath::length() const {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += distance(corners[i - 1], corners[i]);
    return sum;
}

// Detour made these objects with its own allocator, so a plain delete would not match.
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
void NavMesh::MeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }

NavMesh::NavMesh(const NavGeometry& geometry, const NavMeshSettings& settings) : settings_(settings) {
    checkSettings(settings_);
    if (geometry.empty()) throw std::runtime_error("NavMesh: the geometry has no triangles");
    // The order matters: build hands areaFlags_ to the tile builder, and createQuery needs the
    // finished mesh_.
    assignAreaFlags(geometry);
    build(geometry);
    query_ = createQuery(kQueryNodes);
}

NavMesh::~NavMesh() = default;

void NavMesh::assignAreaFlags(const NavGeometry& geometry) {
    std::array<bool, 32> used{};
    // NavGeometry refuses ids above 31 other than the marker, so the index stays in range.
    for (uint8_t a : geometry.areas())
        if (a != NavGeometry::kNotWalkable) used[a] = true;
    int bit = 0;
    for (int a = 0; a < 32; ++a) {
        if (!used[a]) continue;
        if (bit == kMaxDistinctAreas)
            throw std::runtime_error("NavMesh: the geometry uses more than " +
                                     std::to_string(kMaxDistinctAreas) +
                                     " distinct area ids; Detour's polygon flags hold only 16");
        // Bits are dealt out in rising id order without gaps: ids 0, 3 and 7 get flags 1, 2 and 4.
        areaFlags_[a] = static_cast<uint16_t>(1u << bit++);
    }
}

void NavMesh::build(const NavGeometry& geometry) {
    const TileGrid grid = planTiles(geometry, settings_);
    const std::vector<float> vertices = flatVertices(geometry);
    const std::vector<unsigned char> areas = recastAreas(geometry, vertices, settings_);

    mesh_.reset(dtAllocNavMesh());
    if (!mesh_) throw std::runtime_error("NavMesh: out of memory");
    initMesh(*mesh_, grid);

    NavTileBuilder builder(geometry, settings_, vertices, areas, areaFlags_, grid.lo, grid.hi);
    const auto buckets = bucketTriangles(geometry, grid, builder.borderVoxels() * settings_.cellSize);
    int polygons = 0;
    for (int z = 0; z < grid.tilesZ; ++z) {
        for (int x = 0; x < grid.tilesX; ++x) {
            const auto& bucket = buckets[grid.index(x, z)];
            if (!bucket.empty()) polygons += addTile(*mesh_, grid, builder.build(x, z, bucket), x, z);
        }
    }
    if (polygons == 0)
        throw std::runtime_error("NavMesh: the geometry (" + describe(geometry) +
                                 ") yields no walkable polygon: walkable surfaces are smaller than the agent (radius " +
                                 std::to_string(settings_.agentRadius) + ", height " +
                                 std::to_string(settings_.agentHeight) + ") or than minRegionArea");
}

int NavMesh::tileCount() const {
    int n = 0;
    const dtNavMesh& m = *mesh_;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        // getMaxTiles counts slots; one without a header holds no tile.
        if (t && t->header) ++n;
    }
    return n;
}

int NavMesh::polygonCount() const {
    int n = 0;
    const dtNavMesh& m = *mesh_;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        if (t && t->header) n += t->header->polyCount;
    }
    return n;
}

// The caller owns the query, which points at this mesh and must not be used after it is gone.
// NavCrowd takes its own, so its searches do not share nodes with findPath.
NavMesh::QueryPtr NavMesh::createQuery(int maxNodes) const {
    QueryPtr q(dtAllocNavMeshQuery());
    if (!q || dtStatusFailed(q->init(mesh_.get(), maxNodes)))
        throw std::runtime_error("NavMesh: Detour could not set up a query of " + std::to_string(maxNodes) +
                                 " nodes");
    return q;
}

// With ids 0, 3 and 7 in the mesh, mask 0x88 asks for 3 and 7 and gives 2 | 4 = 6. A result of 0
// makes Detour's filter turn away every polygon.
uint16_t NavMesh::includeFlags(uint32_t areaMask) const {
    uint16_t flags = 0;
    for (int a = 0; a < 32; ++a)
        if (areaMask & (1u << a)) flags = static_cast<uint16_t>(flags | areaFlags_[a]);
    return flags;
}

void NavMesh::setupFilter(dtQueryFilter& filter, uint32_t areaMask) const {
    filter.setIncludeFlags(includeFlags(areaMask));
    filter.setExcludeFlags(0);
}

std::optional<Vec3> NavMesh::nearestPoint(Vec3 p, Vec3 extent, uint32_t areaMask) const {
    dtQueryFilter filter;
    setupFilter(filter, areaMask);
    const float center[3] = {p.x, p.y, p.z};
    const float half[3] = {extent.x, extent.y, extent.z};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(center, half, &filter, &ref, nearest)) || !ref)
        return std::nullopt;
    return toVec(nearest);
}

bool NavMesh::isOnMesh(Vec3 p, uint32_t areaMask) const {
    dtQueryFilter filter;
    setupFilter(filter, areaMask);
    const float center[3] = {p.x, p.y, p.z};
    // A thin upright box. With agentClimb 0.4 and cellHeight 0.2 it reaches 0.6 up and down, and
    // the final test narrows that to 0.4.
    const float half[3] = {0.01f, settings_.agentClimb + settings_.cellHeight, 0.01f};
    dtPolyRef ref = 0;
    float nearest[3];
    bool over = false;
    if (dtStatusFailed(query_->findNearestPoly(center, half, &filter, &ref, nearest, &over)) || !ref)
        return false;
    // The box can also catch a polygon that p is merely beside, which over rules out.
    return over && std::fabs(nearest[1] - p.y) <= settings_.agentClimb;
}

// An empty path means that an end has no mesh near it or the search failed. The search writes into
// query_, so although this is const, two calls on one mesh must not overlap.
NavPath NavMesh::findPath(Vec3 from, Vec3 to, uint32_t areaMask) const {
    dtQueryFilter filter;
    setupFilter(filter, areaMask);
    const float half[3] = {settings_.queryExtent.x, settings_.queryExtent.y, settings_.queryExtent.z};
    const float fromIn[3] = {from.x, from.y, from.z};
    const float toIn[3] = {to.x, to.y, to.z};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    // The statuses are not read: startRef and endRef stay 0 on failure and are tested instead.
    query_->findNearestPoly(fromIn, half, &filter, &startRef, start);
    query_->findNearestPoly(toIn, half, &filter, &endRef, end);
    if (!startRef || !endRef) return {};

    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, start, end, &filter, polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return {};

    NavPath path;
    path.partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    // Moves the end onto the last polygon reached, since the straight path below needs an end
    // inside the corridor.
    if (path.partial) query_->closestPointOnPoly(polys[count - 1], toIn, end, nullptr);

    std::vector<float> corners(kMaxPathPolys * 3);
    int cornerCount = 0;
    // Pulls the polygon route tight into corners. The start comes first here, whereas NavAgent's
    // corners hold the points still ahead.
    query_->findStraightPath(start, end, polys.data(), count, corners.data(), nullptr, nullptr, &cornerCount,
                             kMaxPathPolys);
    path.corners.reserve(cornerCount);
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(toVec(&corners[i * 3]));
    return path;
}

}  // namespace bl
