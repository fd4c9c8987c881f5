#pragma once
// How many bites a piece of food holds: a seed pile, a bush or a flower feeds the bird for a few
// presses before it is gone, so a hungry bird that finds food can fill its bar there. Food
// without it gives one bite.

#include "platform/core/Component.h"

namespace bl {

class FoodBites : public Component {
public:
    int bites = 1;  // left, this one included

    template <class T> static void describe(T& t) { t.field("bites", &FoodBites::bites); }

    // One bite taken: whether the food is used up and leaves the world.
    bool take();
};

}  // namespace bl
