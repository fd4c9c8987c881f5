/*
 * Walks the engine's objects once per view and turns their mesh, terrain, water and trail
 * components into Renderer calls. draw settles the frame's lighting first, then runs drawView for
 * the cameras that have a texture, and last for the screen, directly or through ScaledView.
 * Terrain meshes and trail histories are kept between frames in terrains_ and trails_, found by
 * component address together with a live Ref, and pruned at the end of each view. The Renderer is
 * held by reference and must outlive this object, whose destructor destroys meshes through it.
 */
#include "platform/render/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/TerrainOutskirts.h"
#include "platform/view/CameraView.h"
#include "platform/view/EnvironmentLight.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/SceneLighting.h"
#include "platform/view/TrailRenderer.h"
#include "platform/view/Water.h"
#include "platform/terrain/Terrain.h"

namespace bl {

namespace {

Primitive primitiveOf(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box: return Primitive::Box;
        case MeshShape::Sphere: return Primitive::Sphere;
        case MeshShape::Capsule: return Primitive::Capsule;
        case MeshShape::Cylinder: return Primitive::Cylinder;
        case MeshShape::Cone: return Primitive::Cone;
        case MeshShape::Plane: return Primitive::Plane;
    }
    return Primitive::Box;
}

Mat4 worldOf(const Transform& t) { return Mat4::trs(t.position(), t.rotation(), t.lossyScale()); }

bool drawn(const GameObject& o) { return o.isLive() && !o.isBeingRemoved() && o.activeInHierarchy(); }

// Beaches belong where the water is: sand up to a little above the highest water surface over
// the terrain, and none at all on a terrain without water.
float sandHeightOf(const Engine& engine, const Terrain& terrain, const std::vector<float>& heights) {
    Vec3 centre = terrain.transform().position();
    float half = terrain.size / 2;
    float lowest = heights.empty() ? 0 : *std::min_element(heights.begin(), heights.end());
    // One below the lowest sample is the value that gives no sand. Heights count from the
    // terrain's own y: with the terrain at y 2 and water at y 5, sand reaches 5 - 2 + 0.5 = 3.5.
    float sand = lowest - 1;
    for (const Water* w : engine.findObjectsOfType<Water>()) {
        Vec3 p = w->transform().position();
        if (w->enabled() && std::abs(p.x - centre.x) < half && std::abs(p.z - centre.z) < half)
            sand = std::max(sand, p.y - centre.y + 0.5f);
    }
    return sand;
}

TerrainDesc descOf(const Engine& engine, const Terrain& terrain) {
    TerrainDesc d;
    // n samples along a side span n - 1 cells, so resolution 5 over size 100 gives 4 cells of 25.
    // The minimum of 2 keeps the division below from being by zero.
    int n = std::max(terrain.resolution, 2);
    d.cellsX = d.cellsZ = n - 1;
    d.cellSize = terrain.size / float(n - 1);
    d.origin = {-terrain.size / 2, 0, -terrain.size / 2};
    d.heights = terrain.samples();
    d.colours.sandHeight = sandHeightOf(engine, terrain, d.heights);
    return d;
}

}  // namespace

SceneDrawer::SceneDrawer(Renderer& renderer) : renderer_(renderer) {}

SceneDrawer::~SceneDrawer() { sceneChanged(); }

void SceneDrawer::sceneChanged() {
    for (const TerrainEntry& t : terrains_) {
        renderer_.destroyMesh(t.mesh);
        renderer_.destroyMesh(t.outskirts);
    }
    terrains_.clear();
    trails_.clear();
    // Needed as well as the name check in updateLighting, so that loading a scene of the same name
    // again rereads its environment.
    lightingRead_ = false;
}

Camera SceneDrawer::cameraOf(const Engine& engine) {
    for (const CameraView* view : engine.findObjectsOfType<CameraView>())
        if (view->enabled() && !view->targetTexture.get()) return cameraFrom(*view);
    if (const GameObject* o = engine.find("Camera")) {
        Camera c;
        c.position = o->transform().position();
        c.rotation = o->transform().rotation();
        return c;
    }
    return Camera::lookingAt({0, 30, -70}, {0, 0, 0});
}

void SceneDrawer::updateLighting(Engine& engine) {
    if (!lightingRead_ || lightingScene_ != engine.sceneName()) {
        lightingScene_ = engine.sceneName();
        // Set before the block is parsed: if parsing throws, later frames keep the default
        // Lighting instead of throwing again, until the scene changes.
        lightingRead_ = true;
        sceneLighting_ = Lighting{};
        if (auto* content = dynamic_cast<JsonContent*>(engine.content()))
            sceneLighting_ = SceneLighting::fromJson(content->environment(lightingScene_),
                                                     content->scenePath(lightingScene_).string());
    }
    // Each frame starts from the untouched scene values. The light and the draw distance below
    // multiply fields in place, and would compound from frame to frame without this copy.
    lighting_ = sceneLighting_;
    for (const EnvironmentLight* light : engine.findObjectsOfType<EnvironmentLight>()) {
        if (!light->enabled()) continue;
        lighting_.exposure = light->exposure;
        lighting_.ambientColour = light->ambient;
        lighting_.ambientIntensity *= light->ambientExposure;
        lighting_.skyExposure = light->skyExposure;
        lighting_.rim = light->rim;
        break;
    }
    lighting_.time = static_cast<float>(engine.time().time);
    // A shorter draw distance brings the fog in: what it hides is not drawn at all.
    Fog& fog = lighting_.fog;
    // With a factor of 0.5, linear fog from 100 to 400 runs from 50 to 200. Density is divided
    // instead, 0.01 becoming 0.02, so exponential fog also reaches the same thickness at half the
    // distance.
    float d = std::clamp(quality_.drawDistance, 0.05f, 1.0f);
    fog.start *= d;
    fog.end *= d;
    if (d > 0) fog.density /= d;
}

// Builds the meshes the first time a terrain is met and returns the kept entry after that, so
// later changes to its heights or to the water do not reach them. The address alone is not enough
// to match, as a new terrain may get the address of one that is gone. The returned reference lasts
// only until the next entry is added.
const SceneDrawer::TerrainEntry& SceneDrawer::terrainEntry(const Engine& engine, const Terrain& terrain) {
    for (const TerrainEntry& t : terrains_)
        if (t.key == &terrain && t.terrain) return t;
    TerrainDesc desc = descOf(engine, terrain);
    MeshId mesh = renderer_.createTerrain(desc);
    MeshId outskirts;
    if (terrain.outskirts > 0)
        outskirts = renderer_.createMesh(TerrainOutskirts::build(
            desc, terrain.outskirts, [&](float x, float z) { return terrain.outskirtsHeight(x, z); }));
    terrains_.push_back({Ref<Terrain>(const_cast<Terrain*>(&terrain)), &terrain, mesh, outskirts});
    return terrains_.back();
}

// Finds or starts the trail's history and marks it as seen, which is what keeps it through the
// next dropStale. Use the reference before asking for another trail, since adding one may move the
// vector's contents.
TrailHistory& SceneDrawer::historyOf(const TrailRenderer& trail) {
    for (TrailEntry& t : trails_)
        if (t.key == &trail && t.trail) {
            t.seen = true;
            return t.history;
        }
    trails_.push_back({Ref<TrailRenderer>(const_cast<TrailRenderer*>(&trail)), &trail, {}, true});
    return trails_.back().history;
}

void SceneDrawer::dropStale() {
    // The predicate also frees the meshes of the entries it removes. A terrain that is merely
    // switched off still has a live Ref and keeps its meshes.
    std::erase_if(terrains_, [&](const TerrainEntry& t) {
        if (t.terrain) return false;
        renderer_.destroyMesh(t.mesh);
        renderer_.destroyMesh(t.outskirts);
        return true;
    });
    // A trail that was switched off starts afresh when it comes back.
    std::erase_if(trails_, [](const TrailEntry& t) { return !t.trail || !t.seen; });
    for (TrailEntry& t : trails_) t.seen = false;
}

void SceneDrawer::draw(Engine& engine, int width, int height) {
    updateLighting(engine);
    // Cameras that draw into a texture first, each at its texture's size; the screen then shows
    // the first camera that draws to it, or nothing but the HUD when every camera has a texture.
    bool screenView = false;
    for (const CameraView* view : engine.findObjectsOfType<CameraView>()) {
        if (!view->enabled()) continue;
        const RenderTexture* target = view->targetTexture.get();
        if (!target) {
            screenView = true;
            continue;
        }
        if (!targets_.begin(*target)) continue;
        drawView(engine, cameraFrom(*view), target->width(), target->height());
        targets_.end(*target);
    }
    targets_.dropStale();
    // Reached with a camera in the scene but none drawing to the screen. A scene with no
    // CameraView at all goes on to the fallbacks in cameraOf.
    if (!screenView && engine.findObjectOfType<CameraView>()) {
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // When the scaled framebuffer is refused, the world is drawn at full size below.
    if (quality_.renderScale < 1 && scaled_.begin(width, height, quality_.renderScale)) {
        drawView(engine, cameraOf(engine), ScaledView::scaledSize(width, quality_.renderScale),
                 ScaledView::scaledSize(height, quality_.renderScale));
        scaled_.end(width, height);
        return;
    }
    drawView(engine, cameraOf(engine), width, height);
}

GLuint SceneDrawer::pictureOf(const RenderTexture& texture) const { return targets_.shown(texture); }

Camera SceneDrawer::cameraFrom(const CameraView& view) {
    Camera c;
    c.position = view.transform().position();
    c.rotation = view.transform().rotation();
    c.fovY = view.fov;
    c.nearPlane = view.nearPlane;
    c.farPlane = view.farPlane;
    return c;
}

// Draws one view into the framebuffer the caller has bound; width and height are that
// framebuffer's pixels. It leaves the camera in camera_, and as the screen comes after the
// textures, camera() then gives the screen's camera.
void SceneDrawer::drawView(Engine& engine, const Camera& camera, int width, int height) {
    camera_ = camera;
    renderer_.beginFrame(camera_, lighting_, width, height);
    double now = engine.time().time;
    for (const GameObject* o : engine.allObjects()) {
        if (!drawn(*o)) continue;
        for (const auto& c : o->components()) {
            if (!c->enabled() || c->isBeingRemoved()) continue;
            if (auto* mesh = dynamic_cast<const MeshRenderer*>(c.get())) {
                // Offset and size apply in the object's own space, before its transform: on an
                // unrotated object of scale 2, an offset of 1 upwards moves the shape by 2.
                Mat4 local = Mat4::trs(mesh->offset, Quat{}, mesh->size);
                Material m{.colour = mesh->color, .emissive = mesh->emissive};
                // A shared material replaces the colour and sets the pattern, but the glow still
                // comes from the MeshRenderer.
                if (const SharedMaterial* shared = mesh->material.get()) {
                    m.colour = shared->color;
                    m.pattern = shared->mainTexture.pattern;
                    m.patternSize = shared->mainTexture.size;
                    m.patternStrength = shared->mainTexture.strength;
                }
                renderer_.drawMaterial(renderer_.primitive(primitiveOf(mesh->shape)), worldOf(o->transform()) * local, m);
            } else if (auto* terrain = dynamic_cast<const Terrain*>(c.get())) {
                const TerrainEntry& entry = terrainEntry(engine, *terrain);
                // Terrain takes only the object's position; rotation and scale are left out, in
                // line with the unrotated square that sandHeightOf tests.
                Mat4 at = Mat4::translation(o->transform().position());
                renderer_.draw(entry.mesh, at, {1, 1, 1, 1});
                // The outskirts are built whatever the quality setting, so switching them on or
                // off needs no rebuild.
                if (entry.outskirts.valid() && quality_.outskirts) renderer_.draw(entry.outskirts, at, {1, 1, 1, 1});
            } else if (auto* water = dynamic_cast<const Water*>(c.get())) {
                const Transform& t = o->transform();
                Vec3 s = t.lossyScale();
                // The second part of the water's size runs along z: size 40 by 20 under a scale of
                // (2, 5, 1) covers 80 by 20. The object's y scale is not used.
                renderer_.drawWater(Mat4::trs(t.position(), t.rotation(), {water->size.x * s.x, 1, water->size.y * s.z}),
                                    water->color);
            } else if (auto* trail = dynamic_cast<const TrailRenderer*>(c.get())) {
                TrailHistory& h = historyOf(*trail);
                h.update(o->transform().position(), now, trail->emitting, trail->time);
                std::vector<Vec3> points = h.points();
                // A single point has no length to draw.
                if (points.size() >= 2) renderer_.drawTrail(points, trail->width, trail->color);
            }
        }
    }
    // Must follow the loop, which marks the trails in use. Run before it, this would drop the
    // history of each trail whose mark the previous view had cleared.
    dropStale();
    renderer_.endFrame();
}

}  // namespace bl
