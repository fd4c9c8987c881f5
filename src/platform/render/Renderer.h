#pragma once
// Draws the 3D world on OpenGL 3.3 core: meshes, terrain, water and sky under one sun, ambient
// light and fog. Draws are collected between beginFrame() and endFrame() and sent as one
// instanced call per mesh, so thousands of copies of a few shapes cost a handful of calls.
// Copies out of view, smaller than a pixel or lost in the fog are dropped, round shapes switch to
// coarser versions when small on screen, and solids go nearest first with the sky after them:
// software GL pays for every triangle and every pixel it shades.
// Needs the window's GL context current on the calling thread for its whole life.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/MeshData.h"
#include "platform/view/RenderTypes.h"
#include "platform/render/TerrainBuilder.h"
#include "platform/render/TerrainMesh.h"

namespace bl {

class Renderer {
    struct Token {
        explicit Token() = default;
    };

public:
    // Null, with the reason in `error`, when a shader does not build on this GL.
    static std::unique_ptr<Renderer> create(std::string& error);
    explicit Renderer(Token);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    MeshId primitive(Primitive shape) const { return primitives_[static_cast<int>(shape)]; }
    MeshId createMesh(const MeshData& data);
    // Draws `data` instead of `mesh` when the mesh looks smaller than `belowPixels` (bounding
    // radius on screen). Add levels finest first.
    void addCoarserLevel(MeshId mesh, const MeshData& data, float belowPixels);
    // A heightfield coloured by height and slope, drawn in tiles at the detail their distance
    // needs. Draw it with the identity matrix (or any placement); the colour tints it.
    MeshId createTerrain(const TerrainDesc& desc);
    void destroyMesh(MeshId id);
    bool contains(MeshId id) const;

    void beginFrame(const Camera& camera, const Lighting& lighting, int width, int height);
    // A copy of `mesh` placed by `world`. Alpha below 1 draws it translucent after the solids.
    // Unknown ids draw nothing.
    void draw(MeshId mesh, const Mat4& world, Color colour, Pattern pattern = Pattern::None,
              float patternSize = 0.5f);
    // The same with every option of the material, e.g. {.colour = c, .emissive = 1}.
    void drawMaterial(MeshId mesh, const Mat4& world, const Material& material);
    // A moving translucent water surface: the unit square [-0.5, 0.5] of xz at y = 0, placed by
    // `world` (scale it to the lake's size); alpha is the transparency when seen from above.
    void drawWater(const Mat4& world, Color colour);
    // A ribbon through `points` (oldest first) that turns its face to the camera, unlit and
    // translucent, fading out towards the oldest point.
    void drawTrail(const std::vector<Vec3>& points, float width, Color colour);
    // Clears the screen and draws everything collected since beginFrame(). Does not swap.
    void endFrame();

    // Terrain tiles switch to coarser detail once their cells would look smaller than this.
    void setTerrainCellPixels(float pixels) { terrainCellPixels_ = pixels; }
    // Counts of the last endFrame().
    const FrameStats& stats() const { return stats_; }
    // Copies and water surfaces dropped since beginFrame() as out of view, too small or fogged.
    int culledLastFrame() const { return culled_; }

private:
    // Opaque or translucent, drawn with the winding of mirrored (negative scale) copies, and
    // with or without a pattern.
    static constexpr int kBuckets = 8;
    struct Level {
        uint32_t slot;
        float belowPixels;
    };
    struct Slot {
        std::unique_ptr<GpuMesh> mesh;
        std::unique_ptr<TerrainMesh> terrain;
        Vec3 boundsCentre;
        float boundsRadius = 0;
        uint32_t generation = 0;
        std::vector<Level> coarser;
        std::array<std::vector<InstanceData>, kBuckets> instances;
        // Each instance's distance along the view, to draw solids nearest first.
        std::array<std::vector<float>, kBuckets> depths;
        bool live() const { return mesh || terrain; }
    };
    struct Batch {
        uint32_t slot;
        size_t first;
        int count;
        bool mirrored;
        bool patterned;
        float nearest;
    };
    struct TerrainDraw {
        uint32_t slot;
        Mat4 world;
        InstanceData instance;
    };

    bool buildPrograms(std::string& error);
    uint32_t allocateSlot();
    void setBounds(Slot& slot, const std::vector<Vertex>& vertices);
    const Slot* find(MeshId id) const;
    // The slot to draw for a copy whose bounds cover `pixels` of radius on screen.
    uint32_t levelFor(uint32_t slot, float pixels) const;
    void collectBatches(int bucket, std::vector<Batch>& out);
    void uploadInstances();
    void setSharedUniforms(const GlProgram& program) const;
    void useLit(bool patterned);
    void drawBatches(const std::vector<Batch>& batches);
    void drawTerrains();
    void drawSky();
    void drawWaterSurfaces();
    void drawTrails();
    void clearQueues();

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::array<MeshId, kPrimitiveCount> primitives_{};
    std::unique_ptr<GpuMesh> waterGrid_;
    std::vector<InstanceData> water_;
    std::vector<TerrainDraw> terrainDraws_;
    MeshData trails_;
    std::unique_ptr<GpuMesh> trailMesh_;
    TerrainMesh::Selection tiles_;

    std::vector<InstanceData> upload_;
    std::vector<Batch> opaque_, translucent_;
    std::vector<uint32_t> order_;
    size_t waterFirst_ = 0, terrainFirst_ = 0, trailFirst_ = 0;
    GlObject instanceBuffer_;
    size_t instanceCapacity_ = 0;
    GlObject emptyVao_;
    GlProgram lit_, litPatterned_, waterProgram_, sky_;
    // Which lit programs have this frame's uniforms; the one in use.
    std::array<bool, 2> litReady_{};
    const GlProgram* current_ = nullptr;

    Camera camera_;
    Lighting lighting_;
    int width_ = 1, height_ = 1;
    Mat4 viewProj_;
    Frustum frustum_;
    float focalPixels_ = 1;
    // Beyond this distance the fog hides everything: nothing there is drawn.
    float fogHides_ = 1e30f;
    float terrainCellPixels_ = 24;
    bool inFrame_ = false;
    int culled_ = 0;
    FrameStats stats_;
};

}  // namespace bl
