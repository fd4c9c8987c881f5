/*
 * Queues the draws of a frame per mesh slot, then packs their instance data into one array that
 * the GPU draws in ranges. beginFrame() fixes the camera values that the draw calls test against;
 * a copy that passes lands in a slot's bucket, and endFrame() turns the buckets into batches. The
 * batches, water, terrains and trails remember where their instances start in that array, so it
 * must be complete before the first GL draw. The passes also hand GL state on to one another,
 * which makes their order in endFrame() part of the design.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/MeshBuilder.h"
#include "platform/render/ShaderSources.h"

namespace bl {

namespace {

// These flags are bits of a bucket index: a mirrored, translucent copy with a pattern goes to 1 |
// 2 | 4 = 7. kBuckets must cover all combinations, so another flag would need 16 buckets.
constexpr int kTranslucent = 2;
constexpr int kMirrored = 1;
constexpr int kPatterned = 4;
constexpr int kWaterGridCells = 48;

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }
Vec3 rgbTimes(Color c, float s) { return {c.r * s, c.g * s, c.b * s}; }

// The four pattern slots hold kind, size, emissive and strength in this order; a change here has
// to be matched wherever the instance data is read.
InstanceData makeInstance(const Mat4& world, const Material& m) {
    InstanceData d;
    std::memcpy(d.world, world.data(), sizeof d.world);
    d.colour[0] = m.colour.r;
    d.colour[1] = m.colour.g;
    d.colour[2] = m.colour.b;
    d.colour[3] = m.colour.a;
    d.pattern[0] = static_cast<float>(m.pattern);
    d.pattern[1] = m.patternSize;
    d.pattern[2] = m.emissive;
    d.pattern[3] = m.patternStrength;
    return d;
}

// Triple product of the three axis columns, leaving out the translation. Its sign tells whether
// the matrix mirrors: scale (-1, 1, 1) gives -1, while (-1, -1, 1) gives +1 and keeps the winding.
float determinant3(const Mat4& m) {
    Vec3 c0{m.m[0], m.m[1], m.m[2]}, c1{m.m[4], m.m[5], m.m[6]}, c2{m.m[8], m.m[9], m.m[10]};
    return dot(c0, cross(c1, c2));
}

// The distance past which fog leaves less than a thousandth of a surface's own colour: less
// than an 8-bit step, so whatever stands there looks like the fog itself.
float fogHidingDistance(const Fog& fog) {
    // exp(-6.9078) is about 0.001. With density 0.01 the exponential fog hides at about 691 units;
    // the squared one needs only the root of the exponent, 2.628, and hides at about 263.
    constexpr float kLn1000 = 6.9078f;
    switch (fog.mode) {
        case FogMode::None: break;
        case FogMode::Linear: return std::max(fog.end, fog.start);
        case FogMode::Exp:
            if (fog.density > 0) return kLn1000 / fog.density;
            break;
        case FogMode::Exp2:
            if (fog.density > 0) return std::sqrt(kLn1000) / fog.density;
            break;
    }
    // Without fog, or with a density of zero or less, the limit is so far away that the distance
    // tests drop nothing in practice.
    return 1e30f;
}

// Compares squared column lengths and takes one root at the end. Scale (1, 3, 2) gives 3, so a
// bounding sphere grown by it still encloses a mesh stretched along one axis.
float largestScale(const Mat4& m) {
    float sx = Vec3{m.m[0], m.m[1], m.m[2]}.sqrLength();
    float sy = Vec3{m.m[4], m.m[5], m.m[6]}.sqrLength();
    float sz = Vec3{m.m[8], m.m[9], m.m[10]}.sqrLength();
    return std::sqrt(std::max({sx, sy, sz}));
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create(std::string& error) {
    // The constructor is public for make_unique, but its Token parameter is a private type, which
    // steers callers through create() and its shader check.
    auto r = std::make_unique<Renderer>(Token{});
    if (!r->buildPrograms(error)) return nullptr;
    for (int i = 0; i < kPrimitiveCount; ++i) {
        // The loop number doubles as the enum value, and primitive() indexes the array the same
        // way, so the shapes must be numbered from 0 without gaps.
        auto shape = static_cast<Primitive>(i);
        r->primitives_[i] = r->createMesh(MeshBuilder::build(shape));
        for (const DetailLevel& level : MeshBuilder::coarserLevels(shape))
            r->addCoarserLevel(r->primitives_[i], level.mesh, level.belowPixels);
    }
    r->waterGrid_ = std::make_unique<GpuMesh>(MeshBuilder::grid(kWaterGridCells));
    return r;
}

Renderer::Renderer(Token) : instanceBuffer_(GlObject::buffer()), emptyVao_(GlObject::vertexArray()) {}

// The chain stops at the first program that fails, so the later ones are not tried and `error` is
// left as that program set it.
bool Renderer::buildPrograms(std::string& error) {
    return lit_.build(ShaderSources::litVertex(false), ShaderSources::litFragment(false), error) &&
           litPatterned_.build(ShaderSources::litVertex(true), ShaderSources::litFragment(true), error) &&
           waterProgram_.build(ShaderSources::waterVertex(), ShaderSources::waterFragment(), error) &&
           sky_.build(ShaderSources::skyVertex(), ShaderSources::skyFragment(), error);
}

// May grow slots_ and so move every Slot: take references only after this call. The generation
// goes up at each allocation, so if slot 3 is freed at generation 1 and reused at 2, find()
// rejects the old id.
uint32_t Renderer::allocateSlot() {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    ++slots_[index].generation;
    return index;
}

void Renderer::setBounds(Slot& slot, const std::vector<Vertex>& vertices) {
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const Vertex& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    // The centre is that of the bounding box, but the radius reaches only to the farthest vertex.
    // For a ball of radius 0.5 that is 0.5, where half the box's diagonal would be 0.87. An empty
    // mesh gets radius 0, which drawMaterial() drops as too small.
    slot.boundsCentre = vertices.empty() ? Vec3{} : (lo + hi) * 0.5f;
    slot.boundsRadius = 0;
    for (const Vertex& v : vertices)
        slot.boundsRadius = std::max(slot.boundsRadius, distance(v.position, slot.boundsCentre));
}

MeshId Renderer::createMesh(const MeshData& data) {
    uint32_t index = allocateSlot();
    Slot& slot = slots_[index];
    slot.mesh = std::make_unique<GpuMesh>(data);
    setBounds(slot, data.vertices);
    return {index, slot.generation};
}

// The coarser mesh takes a slot of its own, but its id is not handed out: it is reached through
// the owner's list and freed with the owner. Its bounds stay unset because culling uses the
// owner's. Unknown ids and terrains are ignored.
void Renderer::addCoarserLevel(MeshId mesh, const MeshData& data, float belowPixels) {
    if (!find(mesh) || slots_[mesh.slot].terrain) return;
    uint32_t index = allocateSlot();
    slots_[index].mesh = std::make_unique<GpuMesh>(data);
    slots_[mesh.slot].coarser.push_back({index, belowPixels});
}

MeshId Renderer::createTerrain(const TerrainDesc& desc) {
    uint32_t index = allocateSlot();
    Slot& slot = slots_[index];
    slot.terrain = std::make_unique<TerrainMesh>(desc);
    return {index, slot.generation};
}

const Renderer::Slot* Renderer::find(MeshId id) const {
    if (!id.valid() || id.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.slot];
    return s.live() && s.generation == id.generation ? &s : nullptr;
}

bool Renderer::contains(MeshId id) const { return find(id) != nullptr; }

void Renderer::destroyMesh(MeshId id) {
    if (!find(id)) return;
    // The levels' slots are noted first, since clearing the owner's list in the loop would lose
    // them.
    std::vector<uint32_t> doomed{id.slot};
    for (const Level& level : slots_[id.slot].coarser) doomed.push_back(level.slot);
    for (uint32_t index : doomed) {
        Slot& s = slots_[index];
        s.mesh.reset();
        s.terrain.reset();
        s.coarser.clear();
        // Drops copies already queued this frame; otherwise collectBatches() would make a batch
        // for a slot whose mesh is gone.
        for (auto& bucket : s.instances) bucket.clear();
        for (auto& bucket : s.depths) bucket.clear();
        freeSlots_.push_back(index);
    }
}

void Renderer::beginFrame(const Camera& camera, const Lighting& lighting, int width, int height) {
    clearQueues();
    camera_ = camera;
    lighting_ = lighting;
    // A minimised window can report a size of 0; at least 1 keeps the aspect ratio finite.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    viewProj_ = camera.viewProjection(float(width_) / float(height_));
    frustum_ = Frustum(viewProj_);
    // Pixels covered by one unit at distance 1. At height 1080 and a 60 degree view this is about
    // 935, so a radius of 1 at depth 10 covers about 94 pixels.
    focalPixels_ = float(height_) / (2.0f * std::tan(camera.fovY * kDegToRad * 0.5f));
    fogHides_ = fogHidingDistance(lighting.fog);
    inFrame_ = true;
}

// The last level that fits wins, which relies on thresholds falling along the list. With 40 and
// 12, a radius of 20 pixels picks the first level and 5 picks the second; exactly 40 keeps the
// full mesh.
uint32_t Renderer::levelFor(uint32_t slot, float pixels) const {
    uint32_t chosen = slot;
    for (const Level& level : slots_[slot].coarser)
        if (pixels < level.belowPixels) chosen = level.slot;
    return chosen;
}

void Renderer::draw(MeshId mesh, const Mat4& world, Color colour, Pattern pattern, float patternSize) {
    drawMaterial(mesh, world, Material{colour, pattern, patternSize, 0});
}

void Renderer::drawMaterial(MeshId mesh, const Mat4& world, const Material& material) {
    if (!inFrame_ || !find(mesh)) return;
    Slot& slot = slots_[mesh.slot];
    InstanceData instance = makeInstance(world, material);
    // Terrain skips the sphere tests below: its tiles are chosen one by one in drawTerrains().
    if (slot.terrain) {
        terrainDraws_.push_back({mesh.slot, world, instance});
        return;
    }
    Vec3 centre = world.transformPoint(slot.boundsCentre);
    float radius = slot.boundsRadius * largestScale(world);
    // Clamping to the near plane avoids dividing by zero or a negative depth. A copy around or
    // behind the camera then counts as large, and the frustum test decides about it.
    float depth = std::max(dot(centre - camera_.position, camera_.rotation * Vec3::forward()), camera_.nearPlane);
    float pixels = radius * focalPixels_ / depth;
    // Well under a pixel it would only flicker in and out of the raster.
    constexpr float kSmallestPixels = 0.3f;
    // The fog test measures to the sphere's near side: with a limit of 691, a copy at 695 with
    // radius 10 starts at 685 and is kept.
    if (pixels < kSmallestPixels || distance(centre, camera_.position) - radius > fogHides_ ||
        !frustum_.sphereVisible(centre, radius)) {
        ++culled_;
        return;
    }
    int bucket = (material.colour.a < 0.999f ? kTranslucent : 0) | (determinant3(world) < 0 ? kMirrored : 0) |
                 (material.pattern != Pattern::None ? kPatterned : 0);
    // Culling used the full mesh's bounds, but the copy is queued in the chosen level's slot.
    // Instance and depth are pushed together because collectBatches() pairs them by index.
    Slot& drawn = slots_[levelFor(mesh.slot, pixels)];
    drawn.instances[bucket].push_back(instance);
    drawn.depths[bucket].push_back(depth);
}

void Renderer::drawWater(const Mat4& world, Color colour) {
    if (!inFrame_) return;
    // A sphere round the square's corners, a little larger for the waves.
    constexpr float kWaveHeight = 0.15f;
    Vec3 centre = world.transformPoint({0, 0, 0});
    float radius = 0;
    for (Vec3 corner : {Vec3{0.5f, 0, 0.5f}, Vec3{0.5f, 0, -0.5f}, Vec3{-0.5f, 0, 0.5f}, Vec3{-0.5f, 0, -0.5f}})
        radius = std::max(radius, distance(world.transformPoint(corner), centre));
    // The wave margin is in world units, added after the transform: a lake scaled to 100 by 100
    // has corners 70.71 from its centre and gets a radius of 70.86.
    radius += kWaveHeight;
    if (distance(centre, camera_.position) - radius > fogHides_ || !frustum_.sphereVisible(centre, radius)) {
        ++culled_;
        return;
    }
    water_.push_back(makeInstance(world, Material{colour}));
}

void Renderer::drawTrail(const std::vector<Vec3>& points, float width, Color colour) {
    if (!inFrame_ || points.size() < 2 || width <= 0) return;
    uint32_t first = static_cast<uint32_t>(trails_.vertices.size());
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour, which smooths the
        // bends; at the two ends the point itself stands in for the missing one.
        Vec3 along = points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1];
        Vec3 toCamera = camera_.position - points[i];
        Vec3 side = cross(along, toCamera).normalized() * (width * 0.5f);
        Color c = colour;
        // Five points get 0, 0.25, 0.5, 0.75 and 1 times the alpha. The check for two points above
        // keeps n - 1 from being zero.
        c.a *= float(i) / float(n - 1);
        Vec3 normal = toCamera.normalized();
        trails_.addVertex(points[i] - side, normal, c);
        trails_.addVertex(points[i] + side, normal, c);
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        // Two vertices per point, offset by `first` so that all trails share one mesh. With first
        // = 0, segment 1 has a = 2 and the triangles 2, 3, 5 and 2, 5, 4. Their winding does not
        // matter, as drawTrails() turns culling off.
        uint32_t a = first + 2 * i;
        trails_.indices.insert(trails_.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

// clear() keeps the vectors' capacity, so a steady scene stops allocating after its first frames.
// The cull count restarts here and not in endFrame(), so it can still be read after the frame is
// drawn.
void Renderer::clearQueues() {
    for (Slot& s : slots_) {
        for (auto& bucket : s.instances) bucket.clear();
        for (auto& bucket : s.depths) bucket.clear();
    }
    water_.clear();
    terrainDraws_.clear();
    trails_.vertices.clear();
    trails_.indices.clear();
    culled_ = 0;
}

void Renderer::collectBatches(int bucket, std::vector<Batch>& out) {
    bool solid = (bucket & kTranslucent) == 0;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const auto& list = slots_[i].instances[bucket];
        if (list.empty()) continue;
        const auto& depths = slots_[i].depths[bucket];
        // The current size of upload_ is where this batch's instances begin, so they must be
        // appended in one run before the next batch is made.
        Batch batch{i, upload_.size(), static_cast<int>(list.size()), (bucket & kMirrored) != 0,
                    (bucket & kPatterned) != 0, 0};
        // Blending depends on paint order, so translucent copies of a slot keep the order in which
        // they were drawn.
        if (!solid) {
            upload_.insert(upload_.end(), list.begin(), list.end());
        } else {
            // Nearest first: the depth test then spares the shading of whatever they hide.
            order_.resize(list.size());
            // Sorts indices instead of the bulky instances, leaving `depths` untouched for lookup.
            // Depths 9, 2, 5 give the order 1, 2, 0 and a nearest of 2.
            for (uint32_t k = 0; k < order_.size(); ++k) order_[k] = k;
            std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return depths[a] < depths[b]; });
            for (uint32_t k : order_) upload_.push_back(list[k]);
            batch.nearest = depths[order_.front()];
        }
        out.push_back(batch);
    }
}

void Renderer::uploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    // Growth at least doubles: capacity 100 becomes 200 for 120 instances and 500 for 500, so a
    // slowly growing scene rarely changes the buffer size.
    if (upload_.size() > instanceCapacity_)
        instanceCapacity_ = std::max(upload_.size(), instanceCapacity_ * 2);
    // Orphaning last frame's storage spares the driver a wait for the draws that still read it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)),
                 nullptr, GL_STREAM_DRAW);
    if (!upload_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(upload_.size() * sizeof(InstanceData)), upload_.data());
}

// GL writes uniforms to the program in use, so call use() on `p` first.
void Renderer::setSharedUniforms(const GlProgram& p) const {
    const Lighting& l = lighting_;
    const Fog& fog = l.fog;
    GlProgram::set(p.uniform("uViewProj"), viewProj_);
    GlProgram::set(p.uniform("uCameraPos"), camera_.position);
    // Turned round to point against sunDirection. drawSky() does the same, and the two must agree
    // for the light to match the sun in the sky.
    GlProgram::set(p.uniform("uSunDir"), (-l.sunDirection).normalized());
    GlProgram::set(p.uniform("uSunColour"), rgbTimes(l.sunColour, l.sunIntensity));
    GlProgram::set(p.uniform("uAmbient"), rgbTimes(l.ambientColour, l.ambientIntensity));
    GlProgram::set(p.uniform("uExposure"), l.exposure);
    GlProgram::set(p.uniform("uRim"), rgb(l.rim));
    GlProgram::set(p.uniform("uFogMode"), static_cast<int>(fog.mode));
    // Fogged ground fades into the sky as bright as the sky is.
    GlProgram::set(p.uniform("uFogColour"), rgbTimes(fog.colour, l.skyExposure));
    GlProgram::set(p.uniform("uFogParams"), Vec3{fog.start, fog.end, fog.density});
    GlProgram::set(p.uniform("uTime"), l.time);
    GlProgram::set(p.uniform("uSkyHorizon"), rgb(l.skyHorizon));
}

// Uniform values stay with their program, so one upload per frame is enough however often the
// batches switch. Code that binds another program must reset current_, or the early return would
// leave that program in use.
void Renderer::useLit(bool patterned) {
    const GlProgram& program = patterned ? litPatterned_ : lit_;
    if (current_ == &program) return;
    program.use();
    current_ = &program;
    if (!litReady_[patterned]) setSharedUniforms(program);
    litReady_[patterned] = true;
}

void Renderer::drawBatches(const std::vector<Batch>& batches) {
    for (const Batch& b : batches) {
        useLit(b.patterned);
        const GpuMesh& mesh = *slots_[b.slot].mesh;
        // The game's space is left-handed, so outward faces wind clockwise on screen; a
        // mirrored copy turns its winding over.
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        mesh.bind();
        // OpenGL 3.3 draws cannot name a first instance, so the batch's start goes into the
        // instance attribute setup instead.
        mesh.bindInstances(instanceBuffer_.get(), b.first);
        mesh.drawInstanced(b.count);
        ++stats_.drawCalls;
        stats_.instances += b.count;
        stats_.triangles += b.count * mesh.triangleCount();
    }
}

void Renderer::drawTerrains() {
    // A heightfield is seldom seen from below, and then only the underside of its own hills:
    // its back faces are always hidden behind its front ones.
    glFrontFace(GL_CW);
    TerrainMesh::View view{frustum_, camera_.position, focalPixels_, terrainCellPixels_, fogHides_};
    for (size_t i = 0; i < terrainDraws_.size(); ++i) {
        const TerrainDraw& t = terrainDraws_[i];
        const TerrainMesh& terrain = *slots_[t.slot].terrain;
        // The lists are emptied for each terrain but keep their memory between frames.
        tiles_.counts.clear();
        tiles_.offsets.clear();
        tiles_.triangles = 0;
        terrain.select(view, t.world, tiles_);
        if (tiles_.counts.empty()) continue;
        useLit(false);
        terrain.mesh().bind();
        // endFrame() stores one instance per queued terrain, so index i stays right even when
        // earlier terrains had no visible tiles and were skipped. The draws below are not
        // instanced and therefore read just this one entry.
        terrain.mesh().bindInstances(instanceBuffer_.get(), terrainFirst_ + i);
#ifdef __EMSCRIPTEN__
        // OpenGL ES has no multi-draw: a call per tile.
        for (size_t k = 0; k < tiles_.counts.size(); ++k)
            glDrawElements(GL_TRIANGLES, tiles_.counts[k], GL_UNSIGNED_INT, tiles_.offsets[k]);
#else
        glMultiDrawElements(GL_TRIANGLES, tiles_.counts.data(), GL_UNSIGNED_INT, tiles_.offsets.data(),
                            static_cast<GLsizei>(tiles_.counts.size()));
#endif
        ++stats_.drawCalls;
        ++stats_.instances;
        stats_.triangles += tiles_.triangles;
    }
}

void Renderer::drawSky() {
    const Lighting& l = lighting_;
    sky_.use();
    current_ = nullptr;
    GlProgram::set(sky_.uniform("uInvViewProj"), viewProj_.inverse());
    GlProgram::set(sky_.uniform("uCameraPos"), camera_.position);
    GlProgram::set(sky_.uniform("uSkyTop"), rgb(l.skyTop));
    GlProgram::set(sky_.uniform("uSkyHorizon"), rgb(l.skyHorizon));
    GlProgram::set(sky_.uniform("uSunDir"), (-l.sunDirection).normalized());
    GlProgram::set(sky_.uniform("uSunColour"), rgbTimes(l.sunColour, l.sunIntensity));
    GlProgram::set(sky_.uniform("uSunDisc"), l.sunDisc ? 1 : 0);
    GlProgram::set(sky_.uniform("uFogMode"), static_cast<int>(l.fog.mode));
    GlProgram::set(sky_.uniform("uFogColour"), rgb(l.fog.colour));
    GlProgram::set(sky_.uniform("uSkyExposure"), l.skyExposure);
    glDisable(GL_CULL_FACE);
    // The sky must not write depth. Writes then stay off for the water, translucent copies and
    // trails, which are tested against the solids but do not hide one another; endFrame() turns
    // them on again.
    glDepthMask(GL_FALSE);
    // The triangle has no vertex buffers, but a core profile still refuses to draw without a bound
    // vertex array.
    glBindVertexArray(emptyVao_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
}

// Relies on endFrame() having enabled blending and on drawSky() having stopped depth writes. All
// surfaces go out in one call, their instances lying side by side from waterFirst_.
void Renderer::drawWaterSurfaces() {
    if (water_.empty()) return;
    waterProgram_.use();
    current_ = nullptr;
    setSharedUniforms(waterProgram_);
    glDisable(GL_CULL_FACE);  // seen from below too
    waterGrid_->bind();
    waterGrid_->bindInstances(instanceBuffer_.get(), waterFirst_);
    waterGrid_->drawInstanced(static_cast<int>(water_.size()));
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(water_.size());
    stats_.triangles += static_cast<int>(water_.size()) * waterGrid_->triangleCount();
}

void Renderer::drawTrails() {
    if (trails_.indices.empty()) return;
    // Made when the first trail appears, then refilled each time there are trails to draw.
    if (!trailMesh_) trailMesh_ = std::make_unique<GpuMesh>(MeshData{});
    trailMesh_->update(trails_);
    useLit(false);
    glDisable(GL_CULL_FACE);
    trailMesh_->bind();
    trailMesh_->bindInstances(instanceBuffer_.get(), trailFirst_);
    trailMesh_->drawInstanced(1);
    ++stats_.drawCalls;
    ++stats_.instances;
    stats_.triangles += trailMesh_->triangleCount();
}

void Renderer::endFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    stats_ = {};
    upload_.clear();
    opaque_.clear();
    translucent_.clear();
    // Buckets 0, 1, 4 and 5 are solid; 2, 3, 6 and 7 have the translucent bit.
    for (int bucket = 0; bucket < kBuckets; ++bucket)
        collectBatches(bucket, bucket & kTranslucent ? translucent_ : opaque_);
    // Sorting batches leaves the instance array alone, since each batch carries its own start.
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
    // From here the array continues with water, terrains and one entry for trails. Each start is
    // noted just before its block is appended, and nothing may be added after uploadInstances().
    waterFirst_ = upload_.size();
    upload_.insert(upload_.end(), water_.begin(), water_.end());
    terrainFirst_ = upload_.size();
    for (const TerrainDraw& t : terrainDraws_) upload_.push_back(t.instance);
    trailFirst_ = upload_.size();
    // Trail vertices are already in world space with their own colours, so all trails share one
    // identity, white, fully emissive instance.
    upload_.push_back(makeInstance(Mat4::identity(), Material{{1, 1, 1, 1}, Pattern::None, 1, 1}));
    uploadInstances();

    glViewport(0, 0, width_, height_);
    // The scissor box and the depth mask both limit glClear(), so they are set before the depth
    // buffer is cleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The sky fills every pixel the solids leave: the colour needs no clearing.
    glClear(GL_DEPTH_BUFFER_BIT);

    // The camera and lighting may have changed, and other code may have bound its own program
    // since the last frame, so nothing remembered about programs holds.
    litReady_ = {};
    current_ = nullptr;
    drawBatches(opaque_);
    // Software GL rasterises only what was flushed: handing the solids over now lets its threads
    // fill them in while this one still sets up the terrain, the sky and the HUD.
    glFlush();
    drawTerrains();
    drawSky();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawWaterSurfaces();
    if (!translucent_.empty()) {
        // The sky and water passes switched culling off.
        glEnable(GL_CULL_FACE);
        drawBatches(translucent_);
    }
    drawTrails();

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Counter-clockwise is GL's default. Unbinding the vertex array keeps later index buffer
    // bindings from being recorded in the mesh drawn last.
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

}  // namespace bl
