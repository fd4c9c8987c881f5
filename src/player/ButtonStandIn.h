#pragma once
// A button that takes another's place while it is shown: ATTACK near an animal stands in for
// PECK, which calls the same operation on the same key, so the two never show together.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class ButtonStandIn : public Component {
public:
    Ref<GameObject> replaces;  // hidden while this button is shown, shown again when it goes

    template <class T> static void describe(T& t) { t.field("replaces", &ButtonStandIn::replaces); }

    void onEnable() override;
    void onDisable() override;
};

}  // namespace bl
