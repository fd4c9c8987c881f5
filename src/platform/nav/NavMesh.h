#pragma once
// Walkable surface built with Recast from a NavGeometry, queried with Detour. Always tiled, so
// large worlds stay within Detour's 16-bit vertex indices per tile. Area ids become polygon
// flags (each distinct id gets its own flag bit), so Detour's default filter accepts every
// polygon and an area mask selects areas. Not thread-safe: queries share one search state.

#include "platform/math/Vec.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace bl {

class NavGeometry;

struct NavMeshSettings {
    float cellSize = 0.3f;          // horizontal voxel size, metres
    float cellHeight = 0.2f;        // vertical voxel size, metres
    float agentRadius = 0.5f;       // walls and obstacles are kept this far away
    float agentHeight = 2.0f;       // lower ceilings are not walkable
    float agentClimb = 0.4f;        // highest step walked up
    float agentMaxSlope = 45.0f;    // degrees
    int tileSize = 64;              // voxels along a tile's side
    float minRegionArea = 4.0f;     // m²; smaller isolated patches are dropped
    float mergeRegionArea = 36.0f;  // m²; smaller regions are merged into their neighbours
    float edgeMaxLength = 12.0f;    // metres; longer outline edges are split
    float edgeMaxError = 1.3f;      // voxels an outline may stray from the voxel border
    float detailSampleDistance = 6.0f;  // voxels between height samples of the detail mesh
    float detailSampleMaxError = 1.0f;  // cell heights the detail mesh may stray from the ground
    // Half size of the box searched when a point (path end, agent) is snapped onto the mesh.
    Vec3 queryExtent = {2, 4, 2};
};

// A path's corners, from the start (snapped onto the mesh) to its end.
struct NavPath {
    std::vector<Vec3> corners;  // empty when there is no path at all
    bool partial = false;       // the target is unreachable: corners end at the nearest reachable point
    bool found() const { return !corners.empty(); }
    float length() const;
};

class NavMesh {
public:
    static constexpr uint32_t kAllAreas = 0xffffffffu;
    // Area ids of one mesh that Detour's 16 polygon flag bits can tell apart.
    static constexpr int kMaxDistinctAreas = 16;

    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const;
    };
    using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryDeleter>;

    // Throws std::runtime_error when the settings are unusable, the geometry yields no walkable
    // polygon, or the world needs more tiles or polygons than Detour's references can address.
    explicit NavMesh(const NavGeometry& geometry, const NavMeshSettings& settings = {});
    ~NavMesh();
    // Agents and crowds keep a reference: the mesh stays where it was built.
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshSettings& settings() const { return settings_; }
    int tileCount() const;
    int polygonCount() const;

    // The closest point of an accepted polygon within `extent` (half size) of `p`.
    std::optional<Vec3> nearestPoint(Vec3 p, Vec3 extent, uint32_t areaMask = kAllAreas) const;
    std::optional<Vec3> nearestPoint(Vec3 p) const { return nearestPoint(p, settings_.queryExtent); }
    // True when `p` lies over an accepted polygon, within agentClimb above or below its surface.
    bool isOnMesh(Vec3 p, uint32_t areaMask = kAllAreas) const;
    // Both ends are snapped within queryExtent; no path when either end finds no polygon.
    NavPath findPath(Vec3 from, Vec3 to, uint32_t areaMask = kAllAreas) const;

    // For agents: the Detour mesh, a fresh search state, and a filter for an area mask.
    const dtNavMesh& detourMesh() const { return *mesh_; }
    QueryPtr createQuery(int maxNodes) const;
    void setupFilter(dtQueryFilter& filter, uint32_t areaMask) const;

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* m) const;
    };

    void assignAreaFlags(const NavGeometry& geometry);
    void build(const NavGeometry& geometry);
    uint16_t includeFlags(uint32_t areaMask) const;

    NavMeshSettings settings_;
    std::array<uint16_t, 32> areaFlags_{};  // polygon flag bit per area id, 0 when unused
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    QueryPtr query_;
};

}  // namespace bl
