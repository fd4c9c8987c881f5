/*
 * Gives every grid point a position, a normal taken from its neighbours' heights and a blended
 * colour, then joins the points into one quad per cell. gridVertices() checks the desc, and
 * build() takes its empty result as the sign to stop. No state is kept between calls.
 */
#include "platform/render/TerrainBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bl {

namespace {

float smoothstep(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

Color mix(Color a, Color b, float t) {
    return {lerpf(a.r, b.r, t), lerpf(a.g, b.g, t), lerpf(a.b, b.b, t), lerpf(a.a, b.a, t)};
}

}  // namespace

float TerrainBuilder::cornerJitter(int x, int z) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits run from 0 to 65535, so 0 gives -1 and 65535 / 32767.5 - 1 gives 1.
    return float(h & 0xffffu) / 32767.5f - 1.0f;
}

Color TerrainBuilder::groundColour(const TerrainColours& c, float height, Vec3 normal,
                                   float jitter) {
    // Rounding can leave normal.y just above 1, where acos would give NaN.
    float slope = std::acos(std::clamp(normal.y, -1.0f, 1.0f)) * kRadToDeg;
    float shade = 1.0f + jitter * c.variation;
    Color ground = {c.grass.r * shade, c.grass.g * shade, c.grass.b * shade, 1};
    // Each blend covers those before it, so rock comes last and shows on steep ground even above
    // the snow line. With sandHeight 1, sand is full at 0.5, half at 1 and gone at 1.5.
    ground = mix(ground, c.sand, 1 - smoothstep(c.sandHeight - 0.5f, c.sandHeight + 0.5f, height));
    ground = mix(ground, c.snow, smoothstep(c.snowHeight - 2, c.snowHeight + 2, height));
    ground = mix(ground, c.rock, smoothstep(c.rockSlope - 6, c.rockSlope + 6, slope));
    return ground;
}

Vec3 TerrainBuilder::normalAt(const TerrainDesc& d, int x, int z) {
    // On the border the point itself stands in for the missing neighbour, and the slope is divided
    // by the real span of one cell. A valid desc has a cell each way, so the span is not zero.
    int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, d.cellsX);
    int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, d.cellsZ);
    float dx = (d.height(x1, z) - d.height(x0, z)) / (float(x1 - x0) * d.cellSize);
    float dz = (d.height(x, z1) - d.height(x, z0)) / (float(z1 - z0) * d.cellSize);
    return Vec3{-dx, 1, -dz}.normalized();
}

std::vector<Vertex> TerrainBuilder::gridVertices(const TerrainDesc& d) {
    MeshData mesh;
    if (!d.valid()) return {};
    mesh.vertices.reserve(d.heights.size());
    for (int z = 0; z <= d.cellsZ; ++z) {
        for (int x = 0; x <= d.cellsX; ++x) {
            Vec3 p = d.origin + Vec3{float(x) * d.cellSize, d.height(x, z), float(z) * d.cellSize};
            Vec3 n = normalAt(d, x, z);
            mesh.addVertex(p, n, groundColour(d.colours, p.y, n, cornerJitter(x, z)));
        }
    }
    return std::move(mesh.vertices);
}

MeshData TerrainBuilder::build(const TerrainDesc& d) {
    MeshData mesh;
    mesh.vertices = gridVertices(d);
    if (mesh.vertices.empty()) return mesh;
    uint32_t row = static_cast<uint32_t>(d.cellsX + 1);
    mesh.indices.reserve(static_cast<size_t>(d.cellsX) * d.cellsZ * 6);
    for (uint32_t z = 0; z < static_cast<uint32_t>(d.cellsZ); ++z) {
        for (uint32_t x = 0; x < static_cast<uint32_t>(d.cellsX); ++x) {
            // With 2 cells across, row is 3 and cell (1, 0) joins corners 1, 2, 5 and 4.
            uint32_t a = z * row + x;
            mesh.addQuad(a, a + 1, a + 1 + row, a + row);
        }
    }
    return mesh;
}

}  // namespace bl
