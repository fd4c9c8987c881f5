#pragma once
// A texture the game makes itself: a pattern of darker marks over the colour it is drawn in,
// sized in world units along the object's own axes. Skins and previews are made of these.

#include "platform/content/EnumNames.h"
#include "platform/view/RenderTypes.h"

namespace bl {

template <> struct EnumNames<Pattern> {
    static constexpr std::pair<Pattern, const char*> values[] = {
        {Pattern::None, "None"}, {Pattern::Checker, "Checker"}, {Pattern::Noise, "Noise"},
        {Pattern::Stripes, "Stripes"}, {Pattern::Spots, "Spots"}};
};

struct Texture {
    Pattern pattern = Pattern::None;
    float size = 0.1f;      // world units of one square, stripe or spot
    float strength = 0.5f;  // how dark the marks are, 0 to 1

    bool operator==(const Texture&) const = default;

    template <class T> static void describe(T& t) {
        t.field("pattern", &Texture::pattern).field("size", &Texture::size).field("strength", &Texture::strength);
    }
};

}  // namespace bl
