#pragma once
// Runs Recast over the triangles around one tile and packs the result as Detour tile data.
// Used by NavMesh while it builds; holds references to the build's inputs.

#include "platform/math/Vec.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class rcContext;

namespace bl {

class NavGeometry;
struct NavMeshSettings;

class NavTileBuilder {
public:
    struct DetourFree {
        void operator()(unsigned char* data) const;
    };
    // Detour tile data; empty (null) when nothing in the tile is walkable.
    struct TileData {
        std::unique_ptr<unsigned char, DetourFree> data;
        int size = 0;
        int polygons = 0;
    };

    // `vertices` are the geometry's vertices as x, y, z floats; `recastAreas` holds one Recast
    // area per triangle: area id + 1, or 0 where nothing walks.
    NavTileBuilder(const NavGeometry& geometry, const NavMeshSettings& settings,
                   const std::vector<float>& vertices, const std::vector<unsigned char>& recastAreas,
                   const std::array<uint16_t, 32>& areaFlags, Vec3 worldMin, Vec3 worldMax);
    ~NavTileBuilder();

    // Voxels of padding around a tile, so that erosion and outlines match at tile seams.
    int borderVoxels() const;
    // `triangles` are the geometry's triangles that touch the tile and its border.
    TileData build(int tileX, int tileY, const std::vector<int>& triangles);

private:
    const NavGeometry& geometry_;
    const NavMeshSettings& settings_;
    const std::vector<float>& vertices_;
    const std::vector<unsigned char>& recastAreas_;
    const std::array<uint16_t, 32>& areaFlags_;
    Vec3 worldMin_, worldMax_;
    std::unique_ptr<rcContext> context_;
};

}  // namespace bl
