#pragma once
// Builds the primitive shapes (sizes in RenderTypes.h) as triangle meshes.

#include <vector>

#include "platform/render/MeshData.h"
#include "platform/view/RenderTypes.h"

namespace bl {

// A cheaper stand-in for a mesh, used once the mesh's bounding radius is below `belowPixels`.
struct DetailLevel {
    MeshData mesh;
    float belowPixels;
};

class MeshBuilder {
public:
    static MeshData build(Primitive shape);
    // Coarser versions of the round shapes, finest first; none for the flat ones.
    static std::vector<DetailLevel> coarserLevels(Primitive shape);
    static MeshData box();
    static MeshData sphere(int segments = 24, int rings = 16);
    static MeshData capsule(int segments = 24, int capRings = 8);
    static MeshData cylinder(int segments = 24);
    static MeshData cone(int segments = 24);
    static MeshData plane();
    static MeshData quad();
    // A flat grid over [-0.5, 0.5] in x and z at y = 0, facing +y (the water surface).
    static MeshData grid(int cells);

private:
    // A point of a profile revolved about the y axis: radius, height and the normal in the
    // radius-height plane.
    struct ProfilePoint {
        float radius, y, normalRadius, normalY;
    };
    static void lathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments);
    static void disc(MeshData& mesh, float radius, float y, bool facingUp, int segments);
};

}  // namespace bl
