/*
 * Turns a throttle and a steer value into wheel collider torques once per physics step, then poses
 * the wheel models from the colliders. The two values come from the checkpoint rule for a
 * self-driving car, otherwise from the pedals held in the gGame on the camera object. The start
 * step must run first, since it finds that gGame and the body and pairs models with colliders.
 * Front colliders steer and rear ones drive and brake.
 */
#include "driving/CarController.h"

#include <algorithm>
#include <cmath>

#include "driving/gGame.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace bl {

namespace {

constexpr float kBotLook = 5;        // degrees the nose is turned for the side test
constexpr float kFullSteerAngle = 45;
constexpr float kCreep = 0.3f;        // throttle with no checkpoint to go to
constexpr int kGrainEvery = 5;

// The angle in degrees between two directions seen from above.
float flatAngle(Vec3 a, Vec3 b) {
    Vec2 p{a.x, a.z}, q{b.x, b.z};
    float lp = p.length(), lq = q.length();
    // A direction pointing straight up or down has no heading from above, so it counts as no turn.
    if (lp < 1e-6f || lq < 1e-6f) return 0;
    // Rounding can push the cosine just past 1, where acos would give NaN.
    float c = std::clamp((p.x * q.x + p.y * q.y) / (lp * lq), -1.0f, 1.0f);
    return std::acos(c) * 180 / 3.14159265358979f;
}

}  // namespace

// The second angle tells the side: if turning the nose right brings it closer to the target, steer
// right. Angles 30 and 25 give a steer of 30/45, about 0.67, at throttle 0.7. Beyond about 43
// degrees the steer passes 0.95 and the throttle drops to 0.5.
Vec2 CarController::botInput(float angleA, float angleB) {
    float turn = std::clamp(angleA / kFullSteerAngle, 0.0f, 1.0f);
    float steer = 0;
    if (angleB < angleA) steer = turn;
    else if (angleB > angleA) steer = -turn;
    float accel = std::abs(steer) > 0.95f ? 0.5f : 0.7f;
    return {accel, steer};
}

Vec2 CarController::driverInput(float lpedal, float rpedal, float wheel, bool moveUp) {
    float gear = 0;
    if (rpedal > 0) gear = moveUp ? 1 : -1;
    // The brake pedal wins over the gas. The zero throttle is what lets CarMove reach its braking
    // branch. The gas pedal counts as fully pressed at any value above 0.
    float accel = lpedal > 0 ? 0 : gear;
    return {accel, wheel};
}

void CarController::start() {
    if (GameObject* cam = engine().find("Camera"))
        if (gGame* g = cam->getComponent<gGame>()) {
            g->player = &gameObject();
            _game = g;
        }
    body_ = getComponent<Rigidbody>();
    if (Rigidbody* rb = body_.get(); rb && COM.get()) {
        rb->autoCenterOfMass = false;
        rb->centerOfMass = COM->transform().localPosition();
    }
    wheels.clear();
    auto add = [&](const std::vector<Ref<GameObject>>& models, const std::vector<Ref<WheelCollider>>& cols) {
        // Models and colliders pair up by index; extras in the longer list are left out.
        for (size_t i = 0; i < models.size() && i < cols.size(); ++i) {
            WheelData w;
            w.wheelTransform = models[i];
            w.col = cols[i];
            if (GameObject* m = models[i].get()) w.wheelStartPos = m->transform().localPosition();
            wheels.push_back(w);
        }
    };
    // Front wheels go in first because UpdateWheels picks the steered models by position in the
    // list.
    add(wheelsF, WColForward);
    add(wheelsB, WColBack);
}

Vec2 CarController::botSteering() {
    std::string name = "p";
    name += std::to_string(botPoint);
    GameObject* target = engine().find(name);
    if (!target) return {kCreep, 0};
    botPT = target->transform().position();
    GameObject* pointer = ff.get();
    if (!pointer) return {kCreep, 0};
    // The pointer must be turned before its forward direction is read below as the aim.
    pointer->transform().lookAt(botPT);
    Vec3 nose = transform().forward();
    Vec3 aim = pointer->transform().forward();
    float a = flatAngle(nose, aim);
    Vec3 turned = Quat::angleAxis(kBotLook, transform().up()) * nose;
    float b = flatAngle(turned, aim);
    return botInput(a, b);
}

void CarController::fixedUpdate() {
    Vec2 input;
    if (isBot) input = botSteering();
    else if (gGame* g = _game.get()) input = driverInput(g->m_lpedal, g->m_rpedal, g->m_wheel, g->m_moveUp);
    CarMove(input.x, input.y);
    UpdateWheels();
    if (time_zerno > 0) {
        // Counts physics steps: starting from 10, grain drops at 10 and at 5. The exact comparison
        // needs a whole number; 7.5 would count down without ever matching.
        if (std::fmod(time_zerno, static_cast<float>(kGrainEvery)) == 0) dropGrain();
        time_zerno -= 1;
    }
}

void CarController::CarMove(float accel, float steer) {
    for (const Ref<WheelCollider>& w : WColForward)
        if (WheelCollider* c = w.get()) c->steerAngle = maxSteer * steer;
    float speed = 0;
    if (Rigidbody* rb = body_.get()) speed = rb->velocity().length();
    gGame* g = _game.get();
    for (const Ref<WheelCollider>& w : WColBack) {
        WheelCollider* c = w.get();
        if (!c) continue;
        if (accel != 0) {
            // Over the speed limit the throttle brakes at half strength, in either direction.
            if (speed > velSpeed) {
                c->brakeTorque = maxBrake * 0.5f;
            } else {
                motor = accel > 0 ? 1 : -1;
                c->brakeTorque = 0;
                c->motorTorque = maxAccel * accel;
            }
        } else if (g && g->m_lpedal != 0) {
            c->brakeTorque = maxBrake;
            motor = 0;
        } else {
            c->motorTorque *= 0.95f;  // coasting: the drive fades
        }
    }
    engine().log().info(std::to_string(static_cast<int>(motor)));
}

void CarController::UpdateWheels() {
    Vec3 up = transform().up();
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelData& w = wheels[i];
        GameObject* model = w.wheelTransform.get();
        WheelCollider* col = w.col.get();
        if (!model || !col) continue;
        Transform& t = model->transform();
        Vec3 p = t.localPosition();
        Vec3 point, normal;
        // On the ground the model moves along its local height until its centre is one radius
        // above the contact point: a centre 0.20 above it with radius 0.13 goes down 0.07. In the
        // air it hangs at its start height less the offset.
        float height = col->groundHit(point, normal) ? p.y - (dot(t.position() - point, up) - wheelRadius)
                                                      : w.wheelStartPos.y - wheelOffset;
        t.setLocalPosition({p.x, height, p.z});
        w.rotation = std::fmod(w.rotation + Time::kFixedStep * col->rpm() * 360 / 60, 360.0f);
        // fmod keeps the sign, so a wheel rolling backwards is brought back into 0 to 360.
        if (w.rotation < 0) w.rotation += 360;
        // Only the first two entries turn with the steering.
        float s = i < 2 ? col->steerAngle : 0;
        t.setLocalEulerAngles({w.rotation, s, 90});
    }
}

void CarController::dropGrain() {
    if (!isBot || zerno.empty()) return;
    GameObject* at = zernoPoint.get();
    engine().instantiate(zerno, at ? at->transform().position() : transform().position());
}

}  // namespace bl
