#pragma once
// What an object looks like: one primitive shape in a colour (or a shared material), sized by
// the object's scale.

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/view/SharedMaterial.h"

namespace bl {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Cone, Plane };
template <> struct EnumNames<MeshShape> {
    static constexpr std::pair<MeshShape, const char*> values[] = {
        {MeshShape::Box, "Box"}, {MeshShape::Sphere, "Sphere"}, {MeshShape::Capsule, "Capsule"},
        {MeshShape::Cylinder, "Cylinder"}, {MeshShape::Cone, "Cone"}, {MeshShape::Plane, "Plane"}};
};

class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    Color color{0.8f, 0.8f, 0.8f, 1};
    Vec3 size{1, 1, 1};     // multiplies the object's scale
    Vec3 offset;            // in the object's frame
    float emissive = 0;     // 1: unlit, glows in the dark
    Ref<SharedMaterial> material;  // when set, its colour and texture replace `color`

    template <class T> static void describe(T& t) {
        t.field("shape", &MeshRenderer::shape)
            .field("color", &MeshRenderer::color)
            .field("size", &MeshRenderer::size)
            .field("offset", &MeshRenderer::offset)
            .field("emissive", &MeshRenderer::emissive)
            .field("material", &MeshRenderer::material);
    }
};

}  // namespace bl
