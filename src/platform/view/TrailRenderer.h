#pragma once
// A ribbon left behind a moving object while it emits.

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace bl {

class TrailRenderer : public Component {
public:
    bool emitting = false;
    float time = 0.6f;   // seconds a point stays
    float width = 0.3f;
    Color color{1, 1, 1, 0.6f};

    template <class T> static void describe(T& t) {
        t.field("emitting", &TrailRenderer::emitting)
            .field("time", &TrailRenderer::time)
            .field("width", &TrailRenderer::width)
            .field("color", &TrailRenderer::color);
    }
};

}  // namespace bl
