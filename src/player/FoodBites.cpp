/*
 * Counts a food's bites down and reports the last one.
 */
#include "player/FoodBites.h"

namespace bl {

bool FoodBites::take() {
    bites -= 1;
    return bites <= 0;
}

}  // namespace bl
