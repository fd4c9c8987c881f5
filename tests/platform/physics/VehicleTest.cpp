/*
 * Checks the wheels of a vehicle: standing on the ground, driving, braking and steering. The
 * fixture builds a car and lets it settle, so each test starts from rest, sets torques or steering
 * angles by wheel id, runs some steps and reads the chassis and wheel states. Torques stay in
 * force from step to step until they are set again.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "PhysicsTestWorld.h"

using namespace bl;
using namespace bl::test;

namespace {

// A 1000 kg car, 2 m wide and 4 m long, on four wheels of radius 0.4, settled on the ground.
class Car : public PhysicsTestWorld {
protected:
    BodyId chassis;
    std::vector<WheelId> wheels;  // front left, front right, rear left, rear right

    void SetUp() override {
        ColliderDesc ground;
        ground.shape = ShapeDesc::box({400, 1, 400});
        world.addStaticCollider(ground, {{0, -0.5f, 0}, {}});
        BodyDesc b;
        b.mass = 1000;
        b.pose.position = {0, 0.8f, 0};
        chassis = world.addBody(b);
        ColliderDesc body;
        body.shape = ShapeDesc::box({2, 0.6f, 4});
        world.addCollider(body, chassis);
        for (Vec3 p : {Vec3{-0.9f, 0, 1.5f}, Vec3{0.9f, 0, 1.5f}, Vec3{-0.9f, 0, -1.5f},
                       Vec3{0.9f, 0, -1.5f}}) {
            WheelDesc w;
            w.position = p;
            wheels.push_back(world.addWheel(chassis, w));
        }
        // The car starts at 0.8, above its resting height of about 0.63. One second lets the
        // springs settle.
        run(50);
    }

    // Drives the rear wheels only, which leaves the front ones to steer.
    void drive(float torque) {
        world.setWheelMotorTorque(wheels[2], torque);
        world.setWheelMotorTorque(wheels[3], torque);
    }

    float speed() const {
        Vec3 v = world.velocity(chassis);
        // Leaves out y, so bouncing on the springs does not count as driving.
        return std::hypot(v.x, v.z);
    }
    Vec3 forward() const { return world.bodyPose(chassis).rotation * Vec3::forward(); }
};

}  // namespace

TEST_F(Car, RestsOnItsWheels) {
    for (WheelId w : wheels) {
        WheelState s = world.wheelState(w);
        EXPECT_TRUE(s.grounded);
        EXPECT_NEAR(s.contactPoint.y, 0.0f, 1e-3f);
        EXPECT_NEAR(s.rpm, 0.0f, 1.0f);
    }
    // Each spring carries a quarter of the weight: 2452 N / 35000 N/m compresses it 7 cm.
    EXPECT_NEAR(world.bodyPose(chassis).position.y, 0.4f + 0.3f - 0.07f, 0.02f);
    EXPECT_LT(speed(), 0.01f);
}

TEST_F(Car, MotorTorqueDrivesItForwardAndTheWheelsTurn) {
    // Two wheels at 800 with a radius of 0.4 push with 4000 N, or 4 m/s² on 1000 kg. With full
    // grip that is about 8 m in 2 s, so the limits below leave ample room.
    drive(800);
    run(100);
    Vec3 p = world.bodyPose(chassis).position;
    EXPECT_GT(p.z, 3.0f);
    EXPECT_NEAR(p.x, 0.0f, 0.1f);
    float v = world.velocity(chassis).z;
    EXPECT_GT(v, 2.0f);
    // Speed over radius gives radians per second, then turns per minute: 2 m/s makes 5 rad/s, or
    // about 48 rpm. Wheels that spin or slide would miss this value.
    float rollingRpm = v / 0.4f * 60.0f / (2 * std::numbers::pi_v<float>);
    for (WheelId w : wheels) EXPECT_NEAR(world.wheelState(w).rpm, rollingRpm, 0.05f * rollingRpm);
}

TEST_F(Car, BrakeTorqueStopsIt) {
    drive(800);
    run(100);
    ASSERT_GT(speed(), 2.0f);
    // The motor torque would otherwise go on working against the brakes.
    drive(0);
    for (WheelId w : wheels) world.setWheelBrakeTorque(w, 1500);
    run(150);
    EXPECT_LT(speed(), 0.05f);
    for (WheelId w : wheels) EXPECT_NEAR(world.wheelState(w).rpm, 0.0f, 1.0f);
}

TEST_F(Car, BrakingBeatsTheMotorOnTheSameWheel) {
    drive(800);
    for (WheelId w : wheels) world.setWheelBrakeTorque(w, 1500);
    run(100);
    EXPECT_LT(speed(), 0.05f);
}

class CarSteering : public Car, public testing::WithParamInterface<float> {};

TEST_P(CarSteering, TurnsItTowardsTheSteeredSide) {
    float steer = GetParam();
    float side = steer > 0 ? 1.0f : -1.0f;  // a positive angle turns right, towards +x
    world.setWheelSteer(wheels[0], steer);
    world.setWheelSteer(wheels[1], steer);
    drive(600);
    run(100);
    // Multiplying by the side turns a left bend into positive numbers, so the same limits serve
    // both angles.
    EXPECT_GT(forward().x * side, 0.3f);
    EXPECT_GT(world.bodyPose(chassis).position.x * side, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(LeftAndRight, CarSteering, testing::Values(20.0f, -20.0f));

TEST_F(Car, WheelsStandOnTheGroundThroughATrigger) {
    // The trigger reaches from the ground up to 0.4, so a wheel standing on it would report a
    // contact there instead of at 0.
    addStaticTrigger({0, 0.2f, 0}, {10, 0.4f, 10});
    run(20);
    for (WheelId w : wheels) {
        EXPECT_TRUE(world.wheelState(w).grounded);
        EXPECT_NEAR(world.wheelState(w).contactPoint.y, 0.0f, 1e-3f);
    }
}
