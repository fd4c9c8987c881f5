#pragma once
// Draws faint what stands between the camera and the bird, or right at the camera, so a tree
// trunk or a grazing horse never hides the bird or fills the picture. Most scenery has no
// colliders for the follow camera's ray to stop at (only the trees' trunks do), and an animal
// beside the camera's path is not on it;
// fading them changes nothing of the game, only what is seen. A faded thing is faded whole (all
// the meshes under its rigid body, or of its own object) and gets its opacity back once clear.

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace bl {

class GameObject;
class MeshRenderer;

class ObstructionFade : public Component {
public:
    Ref<Transform> target;     // empty: the FollowCamera's on this object, else tagged "Player"
    float targetHeight = 0.6f;  // the line of sight ends this far above the target's origin
    float sightRadius = 0.35f;  // what comes this near the line of sight fades
    float nearRadius = 2;       // and what comes this near the camera
    float alpha = 0.25f;        // the opacity a faded mesh keeps, as a share of its own
    float fadeTime = 0.15f;     // seconds to fade out or back in

    template <class T> static void describe(T& t) {
        t.field("target", &ObstructionFade::target)
            .field("targetHeight", &ObstructionFade::targetHeight)
            .field("sightRadius", &ObstructionFade::sightRadius)
            .field("nearRadius", &ObstructionFade::nearRadius)
            .field("alpha", &ObstructionFade::alpha)
            .field("fadeTime", &ObstructionFade::fadeTime);
    }

    // Whether the segment from `a` to `b`, widened by `radius`, touches the mesh's shape (its
    // box, for round shapes the box round them).
    static bool touches(const MeshRenderer& mesh, Vec3 a, Vec3 b, float radius);
    // The object a mesh fades with: the nearest one up its parents with a rigid body, else its own.
    static const GameObject& fadeGroup(const MeshRenderer& mesh);

    void start() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    struct Faded {
        Ref<MeshRenderer> mesh;
        float opacity = 1;  // its own, given back when clear
        float amount = 0;   // 0 clear to 1 fully faded
        bool hiding = false;
    };
    // The groups in the way this frame.
    std::vector<const GameObject*> obstructions(Vec3 eye, Vec3 sight);
    // A mesh that may fade, with where it was at the last look-up.
    struct Candidate {
        Ref<MeshRenderer> mesh;
        Vec3 centre;
        float bound = 0;  // a sphere round its box
    };
    // The meshes that may fade, looked up again when objects come or go and now and then.
    const std::vector<Candidate>& candidates();
    Faded& entryFor(MeshRenderer& mesh);
    void restoreAll();

    std::vector<Faded> faded_;
    std::vector<Candidate> candidates_;
    size_t scannedObjects_ = 0;
    double nextScan_ = 0;
};

}  // namespace bl
