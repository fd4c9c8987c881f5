#include "platform/render/TerrainOutskirts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/render/TerrainMesh.h"

namespace bl {

namespace {

// A repeatable -1..1 value per place, so a vertex shared by two sides gets one colour.
float placeJitter(Vec3 p) {
    return TerrainBuilder::cornerJitter(static_cast<int>(std::lround(p.x * 4)),
                                        static_cast<int>(std::lround(p.z * 4)));
}

struct Side {
    std::vector<uint32_t> seam;  // the grid's edge vertices, from this side's first corner on
    int corner;                  // index of the first corner; the side runs to the next one
    Vec3 outward;
};

// The ring's vertices on one row of one side; `params` run 0..1 from corner to corner.
struct Row {
    std::vector<uint32_t> vertices;
    std::vector<float> params;
};

class RingBuilder {
public:
    RingBuilder(const TerrainDesc& d, const TerrainOutskirts::HeightFunction& height)
        : desc_(d), height_(height), grid_(TerrainBuilder::gridVertices(d)) {
        lo_ = {d.origin.x, d.origin.z};
        hi_ = {d.origin.x + float(d.cellsX) * d.cellSize, d.origin.z + float(d.cellsZ) * d.cellSize};
    }

    MeshData build(float width) {
        std::vector<float> rows = TerrainOutskirts::rowDistances(desc_.cellSize, width);
        for (const Side& side : sides()) {
            Row inner = seamRow(side);
            hangSkirt(inner, side);
            for (size_t k = 1; k < rows.size(); ++k) {
                float gap = rows[k] - rows[k - 1];
                Row outer = ringRow(side, rows[k], gap);
                stitch(inner, outer);
                inner = std::move(outer);
            }
        }
        return std::move(mesh_);
    }

private:
    uint32_t gridIndex(int x, int z) const { return static_cast<uint32_t>(z * (desc_.cellsX + 1) + x); }

    std::array<Side, 4> sides() const {
        // Corners anticlockwise seen from above: (-x, -z), (+x, -z), (+x, +z), (-x, +z).
        std::array<Side, 4> s{Side{{}, 0, {0, 0, -1}}, Side{{}, 1, {1, 0, 0}}, Side{{}, 2, {0, 0, 1}},
                              Side{{}, 3, {-1, 0, 0}}};
        int nx = desc_.cellsX, nz = desc_.cellsZ;
        for (int i = 0; i <= nx; ++i) s[0].seam.push_back(gridIndex(i, 0));
        for (int i = 0; i <= nz; ++i) s[1].seam.push_back(gridIndex(nx, i));
        for (int i = 0; i <= nx; ++i) s[2].seam.push_back(gridIndex(nx - i, nz));
        for (int i = 0; i <= nz; ++i) s[3].seam.push_back(gridIndex(0, nz - i));
        return s;
    }

    // Corner c of the row `out` metres beyond the edge.
    Vec2 corner(int c, float out) const {
        c %= 4;
        return {c == 1 || c == 2 ? hi_.x + out : lo_.x - out, c >= 2 ? hi_.y + out : lo_.y - out};
    }

    Row seamRow(const Side& side) {
        Row row;
        float cells = float(side.seam.size() - 1);
        for (size_t i = 0; i < side.seam.size(); ++i) {
            row.vertices.push_back(static_cast<uint32_t>(mesh_.vertices.size()));
            mesh_.vertices.push_back(grid_[side.seam[i]]);
            row.params.push_back(float(i) / cells);
        }
        return row;
    }

    Row ringRow(const Side& side, float out, float gap) {
        Vec2 a = corner(side.corner, out), b = corner(side.corner + 1, out);
        float length = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        int cells = std::max(2, static_cast<int>(std::lround(length / gap)));
        // Normals from the slope over a whole cell each way, so coarse cells are not lit by
        // bumps smaller than themselves, which would streak the ground.
        float step = std::max(2 * desc_.cellSize, gap);
        Row row;
        for (int i = 0; i <= cells; ++i) {
            float t = float(i) / float(cells);
            // The corners exactly, so both sides of a corner share its place and its colour.
            Vec2 p = i == 0 ? a : i == cells ? b : Vec2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            row.vertices.push_back(addVertex(p, step));
            row.params.push_back(t);
        }
        return row;
    }

    uint32_t addVertex(Vec2 p, float step) {
        float dx = (height_(p.x + step, p.y) - height_(p.x - step, p.y)) / (2 * step);
        float dz = (height_(p.x, p.y + step) - height_(p.x, p.y - step)) / (2 * step);
        Vec3 n = Vec3{-dx, 1, -dz}.normalized();
        Vec3 position{p.x, height_(p.x, p.y), p.y};
        // Beaches belong to the water, and there is none out there.
        TerrainColours colours = desc_.colours;
        colours.sandHeight = -1e30f;
        Color c = TerrainBuilder::groundColour(colours, position.y, n, placeJitter(position));
        return mesh_.addVertex(position, n, c);
    }

    // Triangles between two rows of one side, each facing up: walks both rows by their params.
    void stitch(const Row& a, const Row& b) {
        size_t i = 0, j = 0, na = a.vertices.size() - 1, nb = b.vertices.size() - 1;
        while (i < na || j < nb) {
            if (j == nb || (i < na && a.params[i + 1] <= b.params[j + 1])) {
                faceUp(a.vertices[i], a.vertices[i + 1], b.vertices[j]);
                ++i;
            } else {
                faceUp(a.vertices[i], b.vertices[j + 1], b.vertices[j]);
                ++j;
            }
        }
    }

    void faceUp(uint32_t a, uint32_t b, uint32_t c) {
        Vec3 pa = mesh_.vertices[a].position, pb = mesh_.vertices[b].position, pc = mesh_.vertices[c].position;
        if (cross(pb - pa, pc - pa).y < 0) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    // A coarser tile of the terrain runs straight between grid lines up to 2^(levels - 1) cells
    // apart, so along the edge it strays from the seam by at most the height range of such a
    // stretch; the skirt reaches that far down.
    float skirtDepth(const Row& seam) const {
        size_t span = size_t(1) << (TerrainMesh::kLevels - 1);
        float depth = 0;
        for (size_t i = 0; i < seam.vertices.size(); ++i) {
            float lo = 1e30f, hi = -1e30f;
            for (size_t k = i; k < std::min(i + span + 1, seam.vertices.size()); ++k) {
                float h = mesh_.vertices[seam.vertices[k]].position.y;
                lo = std::min(lo, h);
                hi = std::max(hi, h);
            }
            depth = std::max(depth, hi - lo);
        }
        return depth + desc_.cellSize * 0.25f;
    }

    void hangSkirt(const Row& seam, const Side& side) {
        float depth = skirtDepth(seam);
        uint32_t first = static_cast<uint32_t>(mesh_.vertices.size());
        for (uint32_t v : seam.vertices) {
            Vertex hanging = mesh_.vertices[v];
            hanging.position.y -= depth;
            mesh_.vertices.push_back(hanging);
        }
        Vec3 inward = side.outward * -1.0f;
        for (size_t i = 0; i + 1 < seam.vertices.size(); ++i) {
            uint32_t a = seam.vertices[i], b = seam.vertices[i + 1];
            uint32_t c = first + static_cast<uint32_t>(i + 1), d = first + static_cast<uint32_t>(i);
            const Vec3 pa = mesh_.vertices[a].position, pb = mesh_.vertices[b].position;
            const Vec3 pc = mesh_.vertices[c].position;
            if (dot(cross(pb - pa, pc - pa), inward) < 0) std::swap(b, d);
            mesh_.indices.insert(mesh_.indices.end(), {a, b, c, a, c, d});
        }
    }

    const TerrainDesc& desc_;
    const TerrainOutskirts::HeightFunction& height_;
    std::vector<Vertex> grid_;
    Vec2 lo_, hi_;
    MeshData mesh_;
};

}  // namespace

std::vector<float> TerrainOutskirts::rowDistances(float cellSize, float width) {
    std::vector<float> rows{0};
    if (!(width > 0) || !(cellSize > 0)) return rows;
    // The first row a few cells out: the terrain's far tiles are that coarse too, and finer
    // slivers along the seam would only show its small bumps as streaks.
    float gap = 4 * cellSize;
    while (rows.back() + gap * 1.5f < width) {
        rows.push_back(rows.back() + gap);
        gap *= 2;
    }
    rows.push_back(width);
    return rows;
}

MeshData TerrainOutskirts::build(const TerrainDesc& desc, float width, const HeightFunction& height) {
    if (!desc.valid() || !(width > 0) || !height) return {};
    return RingBuilder(desc, height).build(width);
}

}  // namespace bl
