/*
 * Uploads triangle meshes and draws many copies of one in a single call. The constructor records
 * the vertex layout in a vertex array, and update() swaps the geometry without touching that
 * layout. To draw, bind the mesh, point the per-instance attributes at a range of the instance
 * buffer with bindInstances(), then call drawInstanced().
 */
#include "platform/render/GpuMesh.h"

#include <cstddef>
#include <cstdint>

namespace bl {

namespace {

// Shader attribute locations, shared by every program that draws meshes.
constexpr GLuint kPosition = 0, kNormal = 1, kColour = 2;
// A matrix attribute takes one location per column, so kWorld covers 3 to 6 and the next free
// location is 7.
constexpr GLuint kWorld = 3, kInstanceColour = 7, kPattern = 8;

// While a buffer is bound, GL reads the attribute pointer argument as a byte offset into it, hence
// the cast from a number.
const void* byteOffset(size_t n) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(n)); }

}  // namespace

GpuMesh::GpuMesh(const MeshData& data)
    : vao_(GlObject::vertexArray()), vertices_(GlObject::buffer()), indices_(GlObject::buffer()),
      indexCount_(static_cast<int>(data.indices.size())) {
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // The element buffer binding is part of the vertex array state.
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          byteOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          byteOffset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kColour);
    // Four bytes normalised to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          byteOffset(offsetof(Vertex, colour)));
    // Locations 3 to 8 step once per instance instead of once per vertex. Their pointers are not
    // set here, so bindInstances() has to run before the first draw.
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(kWorld + i);
        glVertexAttribDivisor(kWorld + i, 1);
    }
    glBindVertexArray(0);
}

// Refills the same buffer names, so the attribute pointers recorded by the constructor stay valid
// even when the size changes.
void GpuMesh::update(const MeshData& data) {
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STREAM_DRAW);
    indexCount_ = static_cast<int>(data.indices.size());
    glBindVertexArray(0);
}

// The mesh must already be bound, because the attribute pointers are written into whichever vertex
// array is current.
void GpuMesh::bindInstances(GLuint buffer, size_t firstInstance) const {
    // GL 3.3 has no base-instance draw, so each batch re-points the attributes instead.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // InstanceData is 24 floats, 96 bytes. With firstInstance 10 the base is 960, and matrix
    // column 2 starts 32 bytes further, at 992.
    size_t base = firstInstance * sizeof(InstanceData);
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(kWorld + col, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              byteOffset(base + offsetof(InstanceData, world) + col * 4 * sizeof(float)));
    glVertexAttribPointer(kInstanceColour, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          byteOffset(base + offsetof(InstanceData, colour)));
    glVertexAttribPointer(kPattern, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          byteOffset(base + offsetof(InstanceData, pattern)));
}

// Needs this mesh bound and its instances set; the null pointer means offset 0 in the element
// buffer.
void GpuMesh::drawInstanced(int count) const {
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace bl
