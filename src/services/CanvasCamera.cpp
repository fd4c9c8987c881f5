#include "services/CanvasCamera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "platform/view/Screen.h"

namespace bl::Tools {

CanvasCamera* CanvasCamera::Instance() { return lazyInstance(_instance, "CanvasCamera", false); }

void CanvasCamera::awake() {
    // A screen that reports no density leaves the scale as it is (the quotient is infinite).
    float dpi = engine().system<Screen>().dpi;
    if (dpi > 0 && targetDPI / dpi < scale) scale = targetDPI / dpi;
    SetupRenderTexture();
}

void CanvasCamera::SetupRenderTexture() {
    const Screen& screen = engine().system<Screen>();
    // Halves go to the even neighbour, as the size rule asks.
    int w = static_cast<int>(std::nearbyint(scale * static_cast<float>(screen.width)));
    int h = static_cast<int>(std::nearbyint(scale * static_cast<float>(screen.height)));
    renderTexture = std::make_unique<RenderTexture>(w, h, 16, RenderTextureFormat::RGB565);
    renderTexture->antiAliasing = 2;
    renderTexture->Create();
    for (const Ref<CameraView>& camera : connectedCameras)
        if (CameraView* c = camera.get()) c->targetTexture = renderTexture.get();
    if (Image* image = getComponent<Image>()) image->texture = renderTexture.get();
}

void CanvasCamera::SetScale(float v) {
    scale = v;
    if (renderTexture) renderTexture->Release();
    SetupRenderTexture();
}

}  // namespace bl::Tools
