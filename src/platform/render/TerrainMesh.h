#pragma once
// A heightfield on the GPU, cut into square tiles that each have four levels of detail (every
// 1st, 2nd, 4th or 8th grid line). Each frame the tiles in view are picked at the detail their
// distance needs and drawn in one call. Skirts hanging from the tile edges hide the cracks
// where neighbours of different detail meet.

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
    // Picks the tiles in view of `camera` under `world`, each at the coarsest detail whose
    // cells still look no larger than `cellPixels` on screen (`focalPixels`: screen height over
    // 2 tan(fovY / 2)).
    void select(const Frustum& frustum, const Mat4& world, Vec3 camera, float focalPixels,
                float cellPixels, Selection& out) const;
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
    static void addSkirt(MeshData& data, const std::vector<uint32_t>& edge, float depth);
    static std::vector<int> gridLines(int from, int to, int step);

    std::vector<Tile> tiles_;
    float cellSize_ = 1;
    std::unique_ptr<GpuMesh> mesh_;
};

}  // namespace bl
