#pragma once
// Triangles on the CPU, ready to go to the GPU. Triangles are stored so that the cross product
// (b - a) x (c - a) points out of the front face; addTriangle() orders them by the normals.

#include <cstdint>
#include <vector>

#include "platform/math/Vec.h"

namespace bl {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    uint8_t colour[4] = {255, 255, 255, 255};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    uint32_t addVertex(Vec3 position, Vec3 normal, Color colour = {});
    // Adds triangle a, b, c facing the way its vertex normals point.
    void addTriangle(uint32_t a, uint32_t b, uint32_t c);
    void addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

}  // namespace bl
