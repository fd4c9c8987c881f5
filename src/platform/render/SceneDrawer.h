#pragma once
// Draws the scene's 3D models through the Renderer: every active MeshRenderer, Terrain, Water
// and TrailRenderer in scene order, seen through the first active CameraView, lit by the
// scene's "environment" block (and its EnvironmentLight, when it has one).

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/ScaledView.h"
#include "platform/view/RenderTypes.h"
#include "platform/view/TrailHistory.h"

namespace bl {

class Engine;
class Renderer;
class Terrain;
class TrailRenderer;
class CameraView;

class SceneDrawer {
public:
    explicit SceneDrawer(Renderer& renderer);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Collects and draws one frame of `width` x `height` pixels (Renderer::endFrame included).
    // A broken environment block throws ContentError naming the scene file.
    void draw(Engine& engine, int width, int height);
    // Forgets the meshes and trails of the old scene.
    void sceneChanged();
    // The picture's quality for slow machines: the share of the window's pixels the world is
    // drawn at, a factor on the scene's fog distance (nothing beyond the fog is drawn), and
    // whether terrains show their outskirts.
    struct Quality {
        float renderScale = 1;
        float drawDistance = 1;
        bool outskirts = true;
    };
    void setQuality(Quality q) { quality_ = q; }
    const Quality& quality() const { return quality_; }

    // The camera of the first active CameraView that draws to the screen; else the object named
    // "Camera"; else a view over the origin.
    static Camera cameraOf(const Engine& engine);
    static Camera cameraFrom(const CameraView& view);
    // The GL texture that shows what cameras drew into `texture`; 0 when nothing yet.
    GLuint pictureOf(const RenderTexture& texture) const;
    const Camera& camera() const { return camera_; }
    const Lighting& lighting() const { return lighting_; }
    int terrainMeshes() const { return static_cast<int>(terrains_.size()); }

private:
    struct TerrainEntry {
        Ref<Terrain> terrain;
        const Terrain* key;
        MeshId mesh;
        MeshId outskirts;  // none when the terrain has no outskirts
    };
    struct TrailEntry {
        Ref<TrailRenderer> trail;
        const TrailRenderer* key;
        TrailHistory history;
        bool seen = false;
    };

    void drawView(Engine& engine, const Camera& camera, int width, int height);
    void updateLighting(Engine& engine);
    const TerrainEntry& terrainEntry(const Engine& engine, const Terrain& terrain);
    TrailHistory& historyOf(const TrailRenderer& trail);
    void dropStale();

    Renderer& renderer_;
    Camera camera_;
    Lighting lighting_;
    Lighting sceneLighting_;
    std::string lightingScene_;
    bool lightingRead_ = false;
    std::vector<TerrainEntry> terrains_;
    std::vector<TrailEntry> trails_;
    RenderTargets targets_;
    Quality quality_;
    ScaledView scaled_;
};

}  // namespace bl
