#pragma once
// The player's controls of a driving level, written into the level's pedals and wheel each frame:
// keys or a gamepad (the "Vertical" and "Horizontal" axes: forward is gas, back brakes and, once
// the car stands, reverses) and the on-screen wheel, gas pedal, brake pedal and gear button.

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace bl {

class Rigidbody;
class gGame;

class gControls : public Component {
public:
    Ref<Joystick> wheel;       // its horizontal travel steers
    Ref<Joystick> gasPedal;    // held: full gas
    Ref<Joystick> brakePedal;  // held: full brake
    bool reverseGear = false;  // the on-screen gear

    template <class T> static void describe(T& t) {
        t.field("wheel", &gControls::wheel)
            .field("gasPedal", &gControls::gasPedal)
            .field("brakePedal", &gControls::brakePedal)
            .field("reverseGear", &gControls::reverseGear)
            .method("SwitchGear", &gControls::SwitchGear);
    }

    void SwitchGear();

    void start() override;
    void update() override;

private:
    float forwardSpeed() const;

    Ref<gGame> game_;
};

}  // namespace bl
