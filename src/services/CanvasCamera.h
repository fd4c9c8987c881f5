#pragma once
// Renders its connected cameras into one off-screen texture at a fraction of the screen's size
// (never denser than targetDPI) and shows it through the Image on its own object. The scale is
// applied once, when the component is created; only SetScale builds the texture again.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/view/CameraView.h"
#include "platform/view/RenderTexture.h"

namespace bl::Tools {

class CanvasCamera : public Component {
public:
    float scale = 0.5f;       // texture size as a share of the screen's
    float targetDPI = 300;    // the most dots per inch the texture may have on screen
    std::vector<Ref<CameraView>> connectedCameras;
    std::unique_ptr<RenderTexture> renderTexture;

    template <class T> static void describe(T& t) {
        t.field("scale", &CanvasCamera::scale)
            .field("targetDPI", &CanvasCamera::targetDPI)
            .field("connectedCameras", &CanvasCamera::connectedCameras)
            .template property<int>("textureWidth", [](const CanvasCamera& c) { return c.renderTexture ? c.renderTexture->width() : 0; })
            .template property<int>("textureHeight", [](const CanvasCamera& c) { return c.renderTexture ? c.renderTexture->height() : 0; })
            .method("SetScale", &CanvasCamera::SetScale);
    }

    // The one in the scene, or null: it is never made on demand.
    static CanvasCamera* Instance();
    float GetScale() const { return scale; }
    void SetScale(float v);

    void awake() override;

private:
    void SetupRenderTexture();

    static inline Ref<CanvasCamera> _instance;
};

}  // namespace bl::Tools
