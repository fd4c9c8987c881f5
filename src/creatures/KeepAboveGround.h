#pragma once
// Keeps a bot that walks by moving its own position from sinking into a hillside: a small
// animal stepped into a steep slope faster than the physics pushes it out would fall through
// the ground. After each frame's move, a foot below the ground is set back on it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class Rigidbody;
class Terrain;

class KeepAboveGround : public Component {
public:
    float tolerance = 0.03f;  // how far the feet may dip before they are set back

    template <class T> static void describe(T& t) { t.field("tolerance", &KeepAboveGround::tolerance); }

    void start() override;
    void lateUpdate() override;

private:
    Ref<Terrain> ground;
    Ref<Rigidbody> body;
};

}  // namespace bl
