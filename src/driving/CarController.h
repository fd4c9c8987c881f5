#pragma once
// The car of the driving levels, on wheel colliders. The player drives it through the level's
// pedals and wheel, or it drives itself to the checkpoint objects "p0", "p1", ... It also sets its
// wheel models on the ground and spins and steers them, and a self-driving car drops grain.

#include <string>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/physics/WheelCollider.h"

namespace bl {

class Rigidbody;
class gGame;

class CarController : public Component {
public:
    struct WheelData {
        Ref<GameObject> wheelTransform;
        Ref<WheelCollider> col;
        Vec3 wheelStartPos;
        float rotation = 0;  // spin, degrees
    };

    bool isBot = false;
    int botPoint = 0;  // the checkpoint "p" + botPoint it drives to
    Vec3 botPT;
    Ref<GameObject> ff;  // turned to face the target
    std::vector<Ref<WheelCollider>> WColForward, WColBack;
    std::vector<Ref<GameObject>> wheelsF, wheelsB;
    float wheelOffset = 0.1f;
    float wheelRadius = 0.13f;
    float maxSteer = 30;
    float maxAccel = 25;
    float maxBrake = 50;
    float motor = 0;  // 1 forward, -1 reverse, 0 braked
    Ref<GameObject> COM;
    float velSpeed = 0;  // above it the throttle brakes
    std::vector<WheelData> wheels;
    float time_zerno = 0;  // physics steps to go
    std::string zerno;     // template of the grain
    Ref<GameObject> zernoPoint;

    template <class T> static void describe(T& t) {
        t.field("isBot", &CarController::isBot)
            .field("botPoint", &CarController::botPoint)
            .field("botPT", &CarController::botPT)
            .field("ff", &CarController::ff)
            .field("WColForward", &CarController::WColForward)
            .field("WColBack", &CarController::WColBack)
            .field("wheelsF", &CarController::wheelsF)
            .field("wheelsB", &CarController::wheelsB)
            .field("wheelOffset", &CarController::wheelOffset)
            .field("wheelRadius", &CarController::wheelRadius)
            .field("maxSteer", &CarController::maxSteer)
            .field("maxAccel", &CarController::maxAccel)
            .field("maxBrake", &CarController::maxBrake)
            .field("motor", &CarController::motor)
            .field("COM", &CarController::COM)
            .field("velSpeed", &CarController::velSpeed)
            .field("time_zerno", &CarController::time_zerno)
            .field("zerno", &CarController::zerno).namesTemplate("", true)
            .field("zernoPoint", &CarController::zernoPoint);
    }

    // The self-driving rule for a target at `angleA` degrees off the car's nose, `angleB` being
    // the same angle from a nose turned 5 degrees right: {accel, steer}.
    static Vec2 botInput(float angleA, float angleB);
    // The player's pedals and wheel: {accel, steer}.
    static Vec2 driverInput(float lpedal, float rpedal, float wheel, bool moveUp);

    // Drives the wheels with a throttle and a steer input, each in [-1, 1].
    void CarMove(float accel, float steer);

    void start() override;
    void fixedUpdate() override;

private:
    Vec2 botSteering();
    void UpdateWheels();
    void dropGrain();

    Ref<Rigidbody> body_;
    Ref<gGame> _game;
};

}  // namespace bl
