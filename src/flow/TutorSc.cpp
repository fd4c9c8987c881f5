#include "flow/TutorSc.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiRect.h"

namespace bl {

namespace {

constexpr float kRiseAfter = 6;   // 3 seconds
constexpr float kGoneAfter = 10;  // 5 seconds
constexpr float kRiseSpeed = 230;  // units a second

}  // namespace

void TutorSc::update() {
    if (gone) return;
    float dt = engine().time().deltaTime;
    t += 2 * dt;
    if (t > kRiseAfter) {
        // A hint on the screen rises in screen units (whose y grows downwards); one in the
        // world rises along its local y.
        if (UiRect* rect = getComponent<UiRect>()) rect->offset.y -= dt * kRiseSpeed;
        else {
            Vec3 p = transform().localPosition();
            transform().setLocalPosition({p.x, p.y + dt * kRiseSpeed, p.z});
        }
    }
    if (t > kGoneAfter) {
        gone = true;
        if (iMustKillMyParent)
            if (Transform* parent = transform().parent()) engine().destroy(parent->gameObject());
        engine().destroy(gameObject());
    }
}

}  // namespace bl
