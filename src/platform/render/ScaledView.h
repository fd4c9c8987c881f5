#pragma once
// The world drawn at fewer pixels than the window has, for slow machines: a colour and depth
// framebuffer of a share of the window's size that the view is drawn into, then stretched over
// the window with smoothing. The HUD is drawn afterwards at the window's own pixels. Needs the
// GL context.

#include "platform/render/GlObject.h"

namespace bl {

class ScaledView {
public:
    // The size the world is drawn at for a window of `width` x `height` at `scale` (0 to 1).
    static int scaledSize(int size, float scale);

    // Binds the framebuffer of the scaled size (made or remade as needed); false when GL refuses
    // it, and the window's own framebuffer is left bound.
    bool begin(int width, int height, float scale);
    // Stretches what was drawn over the window's framebuffer and binds that again.
    void end(int width, int height);

private:
    GlObject fbo_, colour_, depth_;
    int width_ = 0, height_ = 0;
    bool ok_ = false;
};

}  // namespace bl
