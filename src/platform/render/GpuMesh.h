#pragma once
// A mesh uploaded to the GPU, drawn many times per call with a per-instance matrix and colour.

#include "platform/render/GlObject.h"
#include "platform/render/MeshData.h"

namespace bl {

// One drawn copy of a mesh, as the instance buffer holds it.
struct InstanceData {
    float world[16];
    float colour[4];
    float pattern[4];  // kind, square size in world units, emissive 0..1, unused
};

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    // Replaces the triangles, for geometry rebuilt every frame (trails).
    void update(const MeshData& data);

    // Points the per-instance attributes at `buffer`, starting `firstInstance` records in.
    void bindInstances(GLuint buffer, size_t firstInstance) const;
    void drawInstanced(int count) const;
    void bind() const { glBindVertexArray(vao_.get()); }
    int triangleCount() const { return indexCount_ / 3; }

private:
    GlObject vao_, vertices_, indices_;
    int indexCount_ = 0;
};

}  // namespace bl
