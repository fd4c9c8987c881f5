/*
 * Merges the input axes with the on-screen wheel and pedals each frame and writes the result into
 * the gGame on the camera object. CarController reads those values in its physics step, so nothing
 * here touches the car except to measure its speed.
 */
#include "driving/gControls.h"

#include <cmath>

#include "driving/gGame.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Widgets.h"

namespace bl {

namespace {

constexpr float kDeadZone = 0.1f;
constexpr float kStanding = 1;  // m/s: slower than this, back means reverse

}  // namespace

void gControls::start() {
    if (GameObject* cam = engine().find("Camera")) game_ = cam->getComponent<gGame>();
}

void gControls::SwitchGear() { reverseGear = !reverseGear; }

float gControls::forwardSpeed() const {
    const gGame* g = game_.get();
    GameObject* car = g ? g->player.get() : nullptr;
    Rigidbody* body = car ? car->getComponent<Rigidbody>() : nullptr;
    return body ? dot(body->velocity(), car->transform().forward()) : 0;
}

void gControls::update() {
    gGame* g = game_.get();
    if (!g) return;
    Input& input = engine().system<Input>();
    float gas = 0, brake = 0, steer = input.axis("Horizontal");
    bool forward = !reverseGear;
    float v = input.axis("Vertical");
    if (v > kDeadZone) {
        gas = v;
        // Pushing forward overrides the gear switch for this frame without changing it.
        forward = true;
    } else if (v < -kDeadZone) {
        // Pulling back at 0.6 brakes by 0.6 while rolling forward at 3, but at 0.5 it becomes
        // reverse gas.
        if (forwardSpeed() > kStanding) brake = -v;
        else {
            gas = -v;
            forward = false;
        }
    }
    // The stronger of the two steering inputs wins; they are not added.
    if (Joystick* w = wheel.get(); w && std::abs(w->horizontal()) > std::abs(steer)) steer = w->horizontal();
    if (Joystick* p = gasPedal.get(); p && p->dragging()) gas = 1;
    if (Joystick* p = brakePedal.get(); p && p->dragging()) brake = 1;
    g->m_rpedal = gas;
    g->m_lpedal = brake;
    g->m_wheel = steer;
    g->m_moveUp = forward;
}

}  // namespace bl
