#pragma once
// A look that several mesh renderers share: while a renderer names it, the renderer draws in the
// material's colour and texture instead of its own, so one change repaints them all (a bird's
// body, head and wings at once).

#include "platform/core/Component.h"
#include "platform/view/Texture.h"

namespace bl {

class SharedMaterial : public Component {
public:
    Color color{1, 1, 1, 1};
    Texture mainTexture;

    template <class T> static void describe(T& t) {
        t.field("color", &SharedMaterial::color).field("mainTexture", &SharedMaterial::mainTexture);
    }
};

}  // namespace bl
