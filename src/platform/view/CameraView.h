#pragma once
// The lens of the camera on its object: the picture is taken from the object's position, looking
// along its forward. The first active one in the scene is the one on screen.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/view/RenderTexture.h"

namespace bl {

class CameraView : public Component {
public:
    float fov = 60;       // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000;
    // Set at run time: the camera draws into this texture instead of the screen.
    Ref<RenderTexture> targetTexture;

    template <class T> static void describe(T& t) {
        t.field("fov", &CameraView::fov).field("near", &CameraView::nearPlane).field("far", &CameraView::farPlane);
    }
};

}  // namespace bl
