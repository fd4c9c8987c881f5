/*
 * Collects vertices and triangle indices for a mesh. Vertices go in first, and the index addVertex
 * returns is what addTriangle and addQuad expect.
 */
#include "platform/render/MeshData.h"

#include <algorithm>

namespace bl {

namespace {

// Clamped first so that the cast stays in range; adding 0.5 rounds to the nearest, so 0.5 becomes
// 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

uint32_t MeshData::addVertex(Vec3 position, Vec3 normal, Color colour) {
    Vertex v;
    v.position = position;
    v.normal = normal.normalized();
    v.colour[0] = toByte(colour.r);
    v.colour[1] = toByte(colour.g);
    v.colour[2] = toByte(colour.b);
    v.colour[3] = toByte(colour.a);
    vertices.push_back(v);
    return static_cast<uint32_t>(vertices.size() - 1);
}

void MeshData::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vertex& va = vertices[a];
    const Vertex& vb = vertices[b];
    const Vertex& vc = vertices[c];
    Vec3 face = cross(vb.position - va.position, vc.position - va.position);
    if (face.sqrLength() < 1e-20f) return;  // the poles of a lathe collapse to nothing
    Vec3 normal = va.normal + vb.normal + vc.normal;
    // Swapping two corners reverses the winding, so the face ends up on the side its vertex
    // normals point to.
    if (dot(face, normal) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

// Splits along the diagonal from a to c, so the corners must go round the edge.
void MeshData::addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

}  // namespace bl
