#pragma once
// Level content the player's car collects: it adds its score to the level and is gone. Bot cars
// pass through it.

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"

namespace bl {

class gPrize : public Component {
public:
    int score = 0;

    template <class T> static void describe(T& t) { t.field("score", &gPrize::score); }

    void onTriggerEnter(Collider& other) override;

private:
    bool taken_ = false;
};

}  // namespace bl
