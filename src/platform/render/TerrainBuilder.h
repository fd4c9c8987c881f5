#pragma once
// Turns a grid of heights into a coloured mesh: sand near the water, grass, rock on steep
// slopes, snow on the peaks.

#include <vector>

#include "platform/render/MeshData.h"

namespace bl {

struct TerrainColours {
    Color grass{0.36f, 0.58f, 0.24f, 1};
    Color rock{0.48f, 0.45f, 0.42f, 1};
    Color sand{0.84f, 0.78f, 0.55f, 1};
    Color snow{0.95f, 0.96f, 0.98f, 1};
    float sandHeight = 1.0f;   // world height below which the ground is sand
    float snowHeight = 40.0f;  // world height above which it is snow
    float rockSlope = 38.0f;   // degrees from flat above which it is rock
    float variation = 0.06f;   // how much neighbouring grass patches differ in brightness
};

struct TerrainDesc {
    int cellsX = 0, cellsZ = 0;
    float cellSize = 1.0f;
    Vec3 origin;  // world position of the corner of height (0, 0)
    // (cellsX + 1) * (cellsZ + 1) heights, x fastest: heights[z * (cellsX + 1) + x].
    std::vector<float> heights;
    TerrainColours colours;

    float height(int x, int z) const { return heights[static_cast<size_t>(z) * (cellsX + 1) + x]; }
    bool valid() const {
        return cellsX > 0 && cellsZ > 0 && cellSize > 0 &&
               heights.size() == static_cast<size_t>(cellsX + 1) * static_cast<size_t>(cellsZ + 1);
    }
};

class TerrainBuilder {
public:
    // One mesh of every cell; empty for a desc that is not valid().
    static MeshData build(const TerrainDesc& desc);
    // The coloured vertex of every grid point, x fastest; empty for a desc that is not valid().
    static std::vector<Vertex> gridVertices(const TerrainDesc& desc);
    // The colour of ground at this world height with this normal; `jitter` in -1..1.
    static Color groundColour(const TerrainColours& c, float height, Vec3 normal, float jitter);
    // A repeatable -1..1 value per grid corner, so the same heights always give the same colours.
    static float cornerJitter(int x, int z);

private:
    static Vec3 normalAt(const TerrainDesc& desc, int x, int z);
};

}  // namespace bl
