#pragma once
// Puts the stored skin and body colour back on the bird when a level starts: coins paid for a
// look keep it through the next level and a restart. It sits on the shop and takes the skins'
// textures from the shop's items (hidden as they may be).

#include "platform/core/Component.h"

namespace bl {

class WornLook : public Component {
public:
    template <class T> static void describe(T&) {}

    void start() override;
};

}  // namespace bl
