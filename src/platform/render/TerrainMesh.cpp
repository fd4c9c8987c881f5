#include "platform/render/TerrainMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bl {

namespace {

const void* byteOffset(size_t n) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(n)); }

// Distance from p to the nearest point of the box.
float distanceToBox(Vec3 p, Vec3 lo, Vec3 hi) {
    Vec3 q{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
    return distance(p, q);
}

// The world bounds of a box carried by `world`.
void transformBox(const Mat4& world, Vec3 lo, Vec3 hi, Vec3& outLo, Vec3& outHi) {
    outLo = {1e30f, 1e30f, 1e30f};
    outHi = {-1e30f, -1e30f, -1e30f};
    // The bits of i pick the corner: 5 means hi.x, lo.y, hi.z. All eight are needed because a
    // rotation can make any of them the extreme.
    for (int i = 0; i < 8; ++i) {
        Vec3 c = world.transformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        outLo = {std::min(outLo.x, c.x), std::min(outLo.y, c.y), std::min(outLo.z, c.z)};
        outHi = {std::max(outHi.x, c.x), std::max(outHi.y, c.y), std::max(outHi.z, c.z)};
    }
}

}  // namespace

float TerrainMesh::edgeGap(const std::vector<float>& heights) {
    // Neighbours meet along the edge at any two levels; each level runs straight between its
    // own grid lines.
    int n = static_cast<int>(heights.size()) - 1;
    std::vector<float> lo(heights), hi(heights);
    for (int level = 1; level < kLevels; ++level) {
        std::vector<int> lines = gridLines(0, n, 1 << level);
        for (size_t k = 0; k + 1 < lines.size(); ++k)
            for (int i = lines[k]; i <= lines[k + 1]; ++i) {
                float t = float(i - lines[k]) / float(lines[k + 1] - lines[k]);
                float h = heights[size_t(lines[k])] * (1 - t) + heights[size_t(lines[k + 1])] * t;
                lo[size_t(i)] = std::min(lo[size_t(i)], h);
                hi[size_t(i)] = std::max(hi[size_t(i)], h);
            }
    }
    float gap = 0;
    for (size_t i = 0; i < heights.size(); ++i) gap = std::max(gap, hi[i] - lo[i]);
    return gap;
}

TerrainMesh::TerrainMesh(const TerrainDesc& desc, int tileCells) : cellSize_(desc.cellSize) {
    MeshData data;
    std::vector<Vertex> grid = TerrainBuilder::gridVertices(desc);
    if (!grid.empty()) {
        // The floor of 8 matches the coarsest step, 1 << 3, and also stops a zero or negative size
        // from looping forever. The last tile may be smaller: 70 cells in tiles of 32 end with one
        // from 64 to 70.
        tileCells = std::max(tileCells, 8);
        for (int z0 = 0; z0 < desc.cellsZ; z0 += tileCells)
            for (int x0 = 0; x0 < desc.cellsX; x0 += tileCells)
                addTile(desc, grid, x0, z0, std::min(x0 + tileCells, desc.cellsX),
                        std::min(z0 + tileCells, desc.cellsZ), data);
    }
    // Made even for an invalid desc, since mesh() dereferences the pointer.
    mesh_ = std::make_unique<GpuMesh>(data);
}

std::vector<int> TerrainMesh::gridLines(int from, int to, int step) {
    // Every step-th line, and always the last one so that neighbouring tiles meet.
    std::vector<int> lines;
    // From 64 to 70 with step 4 this gives 64, 68, and then 70 from the line below.
    for (int i = from; i < to; i += step) lines.push_back(i);
    lines.push_back(to);
    return lines;
}

void TerrainMesh::addSkirt(MeshData& data, const std::vector<uint32_t>& edge, float depth, Vec3 outward) {
    uint32_t first = static_cast<uint32_t>(data.vertices.size());
    for (uint32_t v : edge) {
        Vertex hanging = data.vertices[v];
        hanging.position.y -= depth;
        data.vertices.push_back(hanging);
    }
    for (size_t i = 0; i + 1 < edge.size(); ++i) {
        uint32_t a = edge[i], b = edge[i + 1];
        uint32_t c = first + static_cast<uint32_t>(i + 1), d = first + static_cast<uint32_t>(i);
        // Wound like the surface: front faces are those whose winding normal points out.
        const Vec3 pa = data.vertices[a].position, pb = data.vertices[b].position, pc = data.vertices[c].position;
        if (dot(cross(pb - pa, pc - pa), outward) < 0) std::swap(b, d);
        data.indices.insert(data.indices.end(), {a, b, c, a, c, d});
    }
}

void TerrainMesh::addTile(const TerrainDesc& desc, const std::vector<Vertex>& grid, int x0, int z0,
                          int x1, int z1, MeshData& data) {
    Tile tile;
    tile.lo = {1e30f, 1e30f, 1e30f};
    tile.hi = {-1e30f, -1e30f, -1e30f};
    size_t row = static_cast<size_t>(desc.cellsX + 1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            Vec3 p = grid[static_cast<size_t>(z) * row + static_cast<size_t>(x)].position;
            tile.lo = {std::min(tile.lo.x, p.x), std::min(tile.lo.y, p.y), std::min(tile.lo.z, p.z)};
            tile.hi = {std::max(tile.hi.x, p.x), std::max(tile.hi.y, p.y), std::max(tile.hi.z, p.z)};
        }
    auto heightAt = [&](int x, int z) { return grid[static_cast<size_t>(z) * row + static_cast<size_t>(x)].position.y; };
    std::vector<float> southHeights, northHeights, westHeights, eastHeights;
    for (int x = x0; x <= x1; ++x) {
        southHeights.push_back(heightAt(x, z0));
        northHeights.push_back(heightAt(x, z1));
    }
    for (int z = z0; z <= z1; ++z) {
        westHeights.push_back(heightAt(x0, z));
        eastHeights.push_back(heightAt(x1, z));
    }
    // A skirt only has to reach down past the widest crack a neighbour of other detail can open
    // along its edge; a little more hides the odd pixel where the edges meet.
    float margin = desc.cellSize * 0.25f;
    float southDepth = edgeGap(southHeights) + margin, northDepth = edgeGap(northHeights) + margin;
    float westDepth = edgeGap(westHeights) + margin, eastDepth = edgeGap(eastHeights) + margin;
    for (int level = 0; level < kLevels; ++level) {
        int step = 1 << level;
        std::vector<int> xs = gridLines(x0, x1, step), zs = gridLines(z0, z1, step);
        uint32_t first = static_cast<uint32_t>(data.vertices.size());
        for (int z : zs)
            for (int x : xs) data.vertices.push_back(grid[static_cast<size_t>(z) * row + static_cast<size_t>(x)]);
        Range range{data.indices.size(), 0};
        uint32_t w = static_cast<uint32_t>(xs.size());
        for (uint32_t j = 0; j + 1 < zs.size(); ++j)
            for (uint32_t i = 0; i + 1 < w; ++i) {
                uint32_t a = first + j * w + i;
                // Wound to face up whatever the slope: with back faces culled, a cell that
                // MeshData turned over by its vertex normals on a cliff would be a hole.
                data.indices.insert(data.indices.end(), {a, a + 1 + w, a + 1, a, a + w, a + 1 + w});
            }
        uint32_t h = static_cast<uint32_t>(zs.size());
        std::vector<uint32_t> south, north, west, east;
        for (uint32_t i = 0; i < w; ++i) {
            south.push_back(first + i);
            north.push_back(first + (h - 1) * w + i);
        }
        for (uint32_t j = 0; j < h; ++j) {
            west.push_back(first + j * w);
            east.push_back(first + j * w + w - 1);
        }
        addSkirt(data, south, southDepth, {0, 0, -1});
        addSkirt(data, north, northDepth, {0, 0, 1});
        addSkirt(data, west, westDepth, {-1, 0, 0});
        addSkirt(data, east, eastDepth, {1, 0, 0});
        range.count = static_cast<GLsizei>(data.indices.size() - range.firstIndex);
        tile.levels[level] = range;
    }
    tile.lo.y -= std::max({southDepth, northDepth, westDepth, eastDepth});
    tiles_.push_back(tile);
}

void TerrainMesh::select(const View& view, const Mat4& world, Selection& out) const {
    picks_.clear();
    for (const Tile& tile : tiles_) {
        Vec3 lo, hi;
        transformBox(world, tile.lo, tile.hi, lo, hi);
        float d = std::max(distanceToBox(view.camera, lo, hi), 1e-3f);
        if (d > view.farthest || !view.frustum.boxVisible(lo, hi)) continue;
        // On screen, a cell of the step-th level spans cellSize * step * focal / d pixels.
        float fit = view.cellPixels * d / (cellSize_ * view.focalPixels);
        int level = 0;
        while (level + 1 < kLevels && float(1 << (level + 1)) <= fit) ++level;
        picks_.push_back({d, &tile.levels[level]});
    }
    // Nearest first, so the depth test spares the shading of the hills they hide.
    std::sort(picks_.begin(), picks_.end(), [](const Pick& a, const Pick& b) { return a.distance < b.distance; });
    for (const Pick& p : picks_) {
        out.counts.push_back(p.range->count);
        out.offsets.push_back(byteOffset(p.range->firstIndex * sizeof(uint32_t)));
        out.triangles += p.range->count / 3;
    }
}

}  // namespace bl
