#pragma once
// The ground drawn beyond a terrain's edge: a ring around the grid that starts on the grid's own
// edge vertices and grows coarser outwards, so a few thousand triangles carry the land out into
// the fog. A skirt hangs from its inner edge, facing the terrain, over the cracks that the
// terrain's coarser tiles open along that edge.

#include <functional>

#include "platform/render/MeshData.h"
#include "platform/render/TerrainBuilder.h"

namespace bl {

class TerrainOutskirts {
public:
    // Ground height at a point of the terrain's own frame (the frame of the desc's vertices).
    using HeightFunction = std::function<float(float x, float z)>;

    // The ring `width` wide around `desc`, in the desc's frame; empty when either is empty.
    static MeshData build(const TerrainDesc& desc, float width, const HeightFunction& height);

    // Distances from the edge of the ring's rows: the first on the edge, the next four cells
    // out, each further gap twice the last.
    static std::vector<float> rowDistances(float cellSize, float width);
};

}  // namespace bl
