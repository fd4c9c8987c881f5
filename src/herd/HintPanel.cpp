#include "herd/HintPanel.h"

#include "platform/core/Engine.h"

namespace bl {

void HintPanel::update() {
    shown += engine().time().unscaledDeltaTime;
    if (shown >= seconds && !gameObject().isBeingRemoved()) engine().destroy(gameObject());
}

}  // namespace bl
