/*
 * Generates the vertices and indices of the primitive shapes. Round shapes come from lathe, which
 * revolves a profile about the y axis, and disc closes the open ends of cylinders and cones; flat
 * shapes list their corners directly. The triangles go through MeshData, which picks the winding
 * from the vertex normals, so the code here has to supply outward normals and name a quad's
 * corners in order around it. The methods share no state and return a new mesh per call.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>

namespace bl {

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

MeshData MeshBuilder::build(Primitive shape) {
    switch (shape) {
        case Primitive::Box: return box();
        case Primitive::Sphere: return sphere();
        case Primitive::Capsule: return capsule();
        case Primitive::Cylinder: return cylinder();
        case Primitive::Cone: return cone();
        case Primitive::Plane: return plane();
        case Primitive::Quad: return quad();
        case Primitive::Count: break;
    }
    // Count, or a value outside the enum, gives an empty mesh.
    return {};
}

std::vector<DetailLevel> MeshBuilder::coarserLevels(Primitive shape) {
    // Software GL pays per triangle on screen, so small and far shapes get few of them.
    struct Step {
        int segments, rings;
        float belowPixels;
    };
    // Segments, rings and the pixel limit, from fine to coarse. A radius of 10 px is below 40 and
    // 12 but not below 4, so the level with 8 segments is the coarsest that applies.
    const Step steps[] = {{14, 9, 40}, {8, 5, 12}, {5, 3, 4}};
    std::vector<DetailLevel> levels;
    for (const Step& s : steps) {
        switch (shape) {
            case Primitive::Sphere: levels.push_back({sphere(s.segments, s.rings), s.belowPixels}); break;
            // A capsule counts its rings per cap, so the number is halved and rounded up: 9, 5 and
            // 3 become 5, 3 and 2.
            case Primitive::Capsule: levels.push_back({capsule(s.segments, (s.rings + 1) / 2), s.belowPixels}); break;
            case Primitive::Cylinder: levels.push_back({cylinder(s.segments), s.belowPixels}); break;
            case Primitive::Cone: levels.push_back({cone(s.segments), s.belowPixels}); break;
            // Flat shapes leave at the first step, with an empty list.
            default: return {};
        }
    }
    return levels;
}

MeshData MeshBuilder::box() {
    MeshData mesh;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // The faces do not share vertices: 6 x 4 = 24 of them let each corner carry three different
    // normals, which keeps the edges sharp.
    for (Vec3 n : normals) {
        // Two axes across the face; any pair works since addTriangle orders the corners.
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        Vec3 v = cross(n, u);
        Vec3 c = n * 0.5f;
        uint32_t a = mesh.addVertex(c - u * 0.5f - v * 0.5f, n);
        uint32_t b = mesh.addVertex(c + u * 0.5f - v * 0.5f, n);
        uint32_t d = mesh.addVertex(c + u * 0.5f + v * 0.5f, n);
        uint32_t e = mesh.addVertex(c - u * 0.5f + v * 0.5f, n);
        mesh.addQuad(a, b, d, e);
    }
    return mesh;
}

// Appends to the mesh, so it also works on one that already holds vertices; `first` shifts the
// indices. The segments must be at least 1 because the angle is divided by them.
void MeshBuilder::lathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (const ProfilePoint& p : profile) {
        // The last column repeats the first one's place at a full turn. A row thus has segments +
        // 1 vertices, and the quads below can use i + 1 without wrapping round.
        for (int i = 0; i <= segments; ++i) {
            float t = 2 * kPi * float(i) / float(segments);
            float c = std::cos(t), s = std::sin(t);
            mesh.addVertex({p.radius * c, p.y, p.radius * s}, {p.normalRadius * c, p.normalY, p.normalRadius * s});
        }
    }
    uint32_t row = static_cast<uint32_t>(segments + 1);
    // Written as j + 1 < size because size - 1 would wrap to a huge number for an empty profile.
    for (uint32_t j = 0; j + 1 < profile.size(); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            uint32_t a = first + j * row + i;
            uint32_t b = a + 1;
            mesh.addQuad(a, b, b + row, a + row);
        }
    }
}

// Uses its own rim vertices instead of the side's, since their normals point straight up or down
// and keep the edge sharp.
void MeshBuilder::disc(MeshData& mesh, float radius, float y, bool facingUp, int segments) {
    Vec3 n{0, facingUp ? 1.0f : -1.0f, 0};
    uint32_t centre = mesh.addVertex({0, y, 0}, n);
    for (int i = 0; i <= segments; ++i) {
        float t = 2 * kPi * float(i) / float(segments);
        mesh.addVertex({radius * std::cos(t), y, radius * std::sin(t)}, n);
    }
    // The rim starts right after the centre, so triangle i uses centre + 1 + i and centre + 2 + i;
    // the repeated last rim vertex closes the circle.
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
        mesh.addTriangle(centre, centre + 1 + i, centre + 2 + i);
}

MeshData MeshBuilder::sphere(int segments, int rings) {
    std::vector<ProfilePoint> profile;
    for (int j = 0; j <= rings; ++j) {
        // Latitude runs from the bottom pole to the top one. With 16 rings, j = 8 gives 0, the
        // equator, with radius 0.5. The normal is the same direction at unit length.
        float lat = -kPi / 2 + kPi * float(j) / float(rings);
        float r = std::cos(lat), y = std::sin(lat);
        profile.push_back({0.5f * r, 0.5f * y, r, y});
    }
    MeshData mesh;
    lathe(mesh, profile, segments);
    return mesh;
}

MeshData MeshBuilder::capsule(int segments, int capRings) {
    // Two half spheres of radius 0.5 pulled 0.5 up and down; the gap between is the side.
    std::vector<ProfilePoint> profile;
    for (int j = 0; j <= capRings; ++j) {
        float lat = -kPi / 2 + (kPi / 2) * float(j) / float(capRings);
        profile.push_back({0.5f * std::cos(lat), -0.5f + 0.5f * std::sin(lat), std::cos(lat), std::sin(lat)});
    }
    // Starts at latitude 0 again, where the lower cap ended. The two equators at y = -0.5 and 0.5
    // both have level normals, so the quads between them form the straight side, and the whole is
    // 2 high.
    for (int j = 0; j <= capRings; ++j) {
        float lat = (kPi / 2) * float(j) / float(capRings);
        profile.push_back({0.5f * std::cos(lat), 0.5f + 0.5f * std::sin(lat), std::cos(lat), std::sin(lat)});
    }
    MeshData mesh;
    lathe(mesh, profile, segments);
    return mesh;
}

MeshData MeshBuilder::cylinder(int segments) {
    MeshData mesh;
    lathe(mesh, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, segments);
    disc(mesh, 0.5f, 1, true, segments);
    disc(mesh, 0.5f, -1, false, segments);
    return mesh;
}

MeshData MeshBuilder::cone(int segments) {
    // The side leans in by radius/height, so its normal tilts up by the same ratio.
    Vec3 n = Vec3{1, 0.5f, 0}.normalized();
    MeshData mesh;
    // The radius shrinks from 0.5 to 0 over a height of 1, which is the ratio of 0.5 in the
    // normal. At the tip a row's vertices coincide, so one triangle of each side quad has no area
    // and addTriangle drops it.
    lathe(mesh, {{0.5f, -0.5f, n.x, n.y}, {0.0f, 0.5f, n.x, n.y}}, segments);
    disc(mesh, 0.5f, -0.5f, false, segments);
    return mesh;
}

MeshData MeshBuilder::plane() {
    MeshData mesh;
    Vec3 n = Vec3::up();
    uint32_t a = mesh.addVertex({-5, 0, -5}, n);
    uint32_t b = mesh.addVertex({5, 0, -5}, n);
    uint32_t c = mesh.addVertex({5, 0, 5}, n);
    uint32_t d = mesh.addVertex({-5, 0, 5}, n);
    mesh.addQuad(a, b, c, d);
    return mesh;
}

MeshData MeshBuilder::quad() {
    MeshData mesh;
    // This shape faces -z, and addTriangle winds its triangles to match.
    Vec3 n{0, 0, -1};
    uint32_t a = mesh.addVertex({-0.5f, -0.5f, 0}, n);
    uint32_t b = mesh.addVertex({0.5f, -0.5f, 0}, n);
    uint32_t c = mesh.addVertex({0.5f, 0.5f, 0}, n);
    uint32_t d = mesh.addVertex({-0.5f, 0.5f, 0}, n);
    mesh.addQuad(a, b, c, d);
    return mesh;
}

// `cells` must be at least 1, as the positions are divided by it. A value of 2 gives 3 x 3 = 9
// vertices at -0.5, 0 and 0.5, and 8 triangles.
MeshData MeshBuilder::grid(int cells) {
    MeshData mesh;
    uint32_t row = static_cast<uint32_t>(cells + 1);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            mesh.addVertex({float(x) / float(cells) - 0.5f, 0, float(z) / float(cells) - 0.5f}, Vec3::up());
    for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z)
        for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
            // With 2 cells a row has 3 vertices, so the cell at x = 1, z = 1 starts at 4 and uses
            // 4, 5, 8 and 7.
            uint32_t a = z * row + x;
            mesh.addQuad(a, a + 1, a + 1 + row, a + row);
        }
    return mesh;
}

}  // namespace bl
