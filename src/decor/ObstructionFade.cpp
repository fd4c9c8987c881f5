#include "decor/ObstructionFade.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "decor/FollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/view/MeshRenderer.h"

namespace bl {

namespace {

using Axes = std::array<float, 3>;

Axes axes(Vec3 v) { return {v.x, v.y, v.z}; }

// Half the extent of each shape's mesh at size 1: cylinders and capsules are two high.
Axes halfExtent(MeshShape shape) {
    bool tall = shape == MeshShape::Cylinder || shape == MeshShape::Capsule;
    return {0.5f, tall ? 1.0f : 0.5f, 0.5f};
}

// Whether the segment from `a` to `b` (0 to 1 along it) meets the box of half size `h` about
// the origin.
bool segmentMeetsBox(Axes a, Axes b, Axes h) {
    float enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        float from = a[i], d = b[i] - a[i];
        if (std::abs(d) < 1e-9f) {
            if (std::abs(from) > h[i]) return false;
            continue;
        }
        float t0 = (-h[i] - from) / d, t1 = (h[i] - from) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

float distanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len2 = dot(ab, ab);
    float t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
    return distance(p, a + ab * t);
}

// A sphere round a mesh's box: its centre, and its radius in `bound`.
Vec3 boundingSphere(const MeshRenderer& mesh, float& bound) {
    const Transform& t = mesh.transform();
    const Vec3 s = t.lossyScale();
    bound = Vec3{mesh.size.x * s.x, mesh.size.y * s.y, mesh.size.z * s.z}.length();
    return t.position() + t.rotation() * Vec3{mesh.offset.x * s.x, mesh.offset.y * s.y, mesh.offset.z * s.z};
}

bool within(const Transform& t, const Transform* root) {
    return root && (&t == root || t.isChildOf(*root));
}

// Meshes are looked up again this often, and meanwhile none moves further than `kDrift`
// metres (a running animal).
constexpr double kRescanSeconds = 0.5;
constexpr float kDrift = 20;

}  // namespace

bool ObstructionFade::touches(const MeshRenderer& mesh, Vec3 a, Vec3 b, float radius) {
    const Transform& t = mesh.transform();
    Axes scale = axes(t.lossyScale()), size = axes(mesh.size), offset = axes(mesh.offset);
    Axes half = halfExtent(mesh.shape);
    for (int i = 0; i < 3; ++i) {
        // Nothing is drawn flatter than this; it also keeps the divisions below finite.
        constexpr float kThinnest = 1e-4f;
        if (std::abs(scale[i]) < kThinnest) scale[i] = kThinnest;
        if (std::abs(size[i]) < kThinnest) size[i] = kThinnest;
        half[i] += radius / std::abs(scale[i] * size[i]);
    }
    // Into the mesh's own unit frame, where its shape fills the box of half size `half`.
    Vec3 pos = t.position();
    Quat toLocal = t.rotation().inverse();
    auto unit = [&](Vec3 p) {
        Axes local = axes(toLocal * (p - pos));
        for (int i = 0; i < 3; ++i) local[i] = (local[i] / scale[i] - offset[i]) / size[i];
        return local;
    };
    return segmentMeetsBox(unit(a), unit(b), half);
}

const GameObject& ObstructionFade::fadeGroup(const MeshRenderer& mesh) {
    for (const Transform* t = &mesh.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<Rigidbody>()) return t->gameObject();
    return mesh.gameObject();
}

void ObstructionFade::start() {
    if (target) return;
    if (const FollowCamera* follow = getComponent<FollowCamera>()) target = follow->target;
    if (!target)
        if (GameObject* player = engine().findWithTag("Player")) target = &player->transform();
}

const std::vector<ObstructionFade::Candidate>& ObstructionFade::candidates() {
    // Scenery stands still and animals keep their meshes: one look-up serves many frames.
    double now = engine().time().realtimeSinceStartup;
    if (engine().objectCount() != scannedObjects_ || now >= nextScan_) {
        candidates_.clear();
        for (MeshRenderer* m : engine().findObjectsOfType<MeshRenderer>()) {
            if (m->material) continue;
            Candidate c{m, {}, 0};
            c.centre = boundingSphere(*m, c.bound);
            candidates_.push_back(std::move(c));
        }
        scannedObjects_ = engine().objectCount();
        nextScan_ = now + kRescanSeconds;
    }
    return candidates_;
}

std::vector<const GameObject*> ObstructionFade::obstructions(Vec3 eye, Vec3 sight) {
    std::vector<const GameObject*> groups;
    const Transform* bird = target.get();
    // One sphere round the whole line of sight and the camera's surroundings first, against
    // where each mesh was at the last look-up: most meshes are far from both.
    Vec3 middle = (eye + sight) * 0.5f;
    float reach = distance(eye, sight) * 0.5f + std::max(sightRadius, nearRadius);
    for (const Candidate& c : candidates()) {
        Vec3 away = c.centre - middle;
        float far = reach + c.bound + kDrift;
        if (dot(away, away) > far * far) continue;
        const MeshRenderer* mesh = c.mesh.get();
        if (!mesh || !mesh->isActiveAndEnabled() || mesh->material || within(mesh->transform(), bird)) continue;
        float bound = 0;
        Vec3 centre = boundingSphere(*mesh, bound);
        bool nearSight = distanceToSegment(centre, eye, sight) < bound + sightRadius;
        bool nearEye = distance(centre, eye) < bound + nearRadius;
        if (!(nearSight && touches(*mesh, eye, sight, sightRadius)) && !(nearEye && touches(*mesh, eye, eye, nearRadius)))
            continue;
        const GameObject& g = fadeGroup(*mesh);
        if (within(g.transform(), bird)) continue;
        if (std::find(groups.begin(), groups.end(), &g) == groups.end()) groups.push_back(&g);
    }
    return groups;
}

ObstructionFade::Faded& ObstructionFade::entryFor(MeshRenderer& mesh) {
    for (Faded& f : faded_)
        if (f.mesh.get() == &mesh) return f;
    faded_.push_back({&mesh, mesh.color.a, 0, false});
    return faded_.back();
}

void ObstructionFade::lateUpdate() {
    const Transform* bird = target.get();
    if (!bird) return;
    Vec3 eye = transform().position();
    Vec3 sight = bird->position() + Vec3::up() * targetHeight;
    for (Faded& f : faded_) f.hiding = false;
    std::vector<MeshRenderer*> meshes;
    for (const GameObject* g : obstructions(eye, sight)) {
        meshes.clear();
        g->getComponentsInChildren<MeshRenderer>(meshes);
        for (MeshRenderer* m : meshes)
            if (!m->material && !within(m->transform(), bird)) entryFor(*m).hiding = true;
    }
    float dt = engine().time().deltaTime;
    float step = dt <= 0 ? 0 : fadeTime > 0 ? dt / fadeTime : 1;
    for (Faded& f : faded_) {
        f.amount = std::clamp(f.amount + (f.hiding ? step : -step), 0.0f, 1.0f);
        if (MeshRenderer* m = f.mesh.get()) m->color.a = f.opacity * (1 - f.amount * (1 - alpha));
    }
    std::erase_if(faded_, [](const Faded& f) { return !f.mesh || (f.amount <= 0 && !f.hiding); });
}

void ObstructionFade::restoreAll() {
    for (Faded& f : faded_)
        if (MeshRenderer* m = f.mesh.get()) m->color.a = f.opacity;
    faded_.clear();
}

void ObstructionFade::onDisable() { restoreAll(); }

}  // namespace bl
