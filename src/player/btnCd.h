#pragma once
// The cooldown overlay of a skill button (the button is on the parent): it fills while the
// cooldown runs, and the button is usable once it is over and the bird has the energy.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class PlayerController;

class btnCd : public Component {
public:
    float timer = 0;  // cooldown seconds left
    float startTimer = 0;
    int water = 0;  // carried
    int energy = 0;  // energy the button needs
    Ref<PlayerController> pl;
    float CD_multiplier = 1;

    template <class T> static void describe(T& t) {
        t.field("timer", &btnCd::timer)
            .field("startTimer", &btnCd::startTimer)
            .field("water", &btnCd::water)
            .field("energy", &btnCd::energy)
            .field("pl", &btnCd::pl)
            .field("CD_multiplier", &btnCd::CD_multiplier)
            .method("SetTimer", &btnCd::SetTimer);
    }

    // Starts a cooldown of `xTime` seconds times CD_multiplier on the parent button.
    void SetTimer(int xTime);

    void start() override;
    void update() override;
};

}  // namespace bl
