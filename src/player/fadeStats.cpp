#include "player/fadeStats.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace bl {

void fadeStats::start() { im = getComponent<Image>(); }

void fadeStats::update() {
    Image* image = im.get();
    if (!image) return;
    if (image->color.a > 0) {
        // Clamped so that a flash never leaves the image below clear.
        image->color.a = std::max(0.0f, image->color.a - engine().time().deltaTime * kFadePerSecond);
        return;
    }
    if (sas > 0) {
        image->color = Color{1, 1, 1, 1};
        --sas;
    }
}

}  // namespace bl
