#pragma once
// A heightfield on the GPU, cut into square tiles that each have four levels of detail (every
// 1st, 2nd, 4th or 8th grid line). Each frame the tiles in view are picked at the detail their
// distance needs and drawn in one call, nearest first. Skirts hanging from the tile edges hide
// the cracks where neighbours of different detail meet; they face out of their tile, so that
// with the surface's own back faces they can be culled.

#include <array>
#include <memory>
#include <vector>

#include "platform/render/Frustum.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/TerrainBuilder.h"

namespace bl {

class TerrainMesh {
public:
    static constexpr int kLevels = 4;

    explicit TerrainMesh(const TerrainDesc& desc, int tileCells = 32);

    // What to draw for one frame: index counts and byte offsets for glMultiDrawElements.
    struct Selection {
        std::vector<GLsizei> counts;
        std::vector<const void*> offsets;
        int triangles = 0;
    };
    struct View {
        Frustum frustum;
        Vec3 camera;
        float focalPixels = 1;  // screen height over 2 tan(fovY / 2)
        float cellPixels = 24;
        float farthest = 1e30f;  // tiles wholly beyond this distance are left out
    };
    // Picks the tiles in view under `world`, nearest first, each at the coarsest detail whose
    // cells still look no larger than `view.cellPixels` on screen.
    void select(const View& view, const Mat4& world, Selection& out) const;
    const GpuMesh& mesh() const { return *mesh_; }
    bool empty() const { return tiles_.empty(); }

private:
    struct Range {
        size_t firstIndex = 0;
        GLsizei count = 0;
    };
    struct Tile {
        Vec3 lo, hi;  // bounds in the terrain's own space
        std::array<Range, kLevels> levels;
    };

    void addTile(const TerrainDesc& desc, const std::vector<Vertex>& grid, int x0, int z0, int x1,
                 int z1, MeshData& data);
    static void addSkirt(MeshData& data, const std::vector<uint32_t>& edge, float depth, Vec3 outward);
    static std::vector<int> gridLines(int from, int to, int step);
    // The widest vertical gap between any two levels along an edge of these heights.
    static float edgeGap(const std::vector<float>& heights);

    std::vector<Tile> tiles_;
    struct Pick {
        float distance;
        const Range* range;
    };
    mutable std::vector<Pick> picks_;
    float cellSize_ = 1;
    std::unique_ptr<GpuMesh> mesh_;
};

}  // namespace bl
