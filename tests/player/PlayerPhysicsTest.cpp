/*
 * Runs the bird with a rigid body, colliders and a ledge to stand on, so that contacts, falls and
 * pushes come from the physics. ready() assembles the whole bird inside the build callback and
 * then runs one frame. The tests place objects or set velocities, advance by frames or physics
 * steps, and read the mode, velocity, health and coins. Contacts need steps to be noticed: an
 * object moved by its transform counts as touching or gone only after some have run.
 */
#include <functional>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/BirdFixture.h"
#include "player/DamageCol.h"
#include "player/airChecker.h"

using namespace bl;
using namespace bl::test;

namespace {

// The bird with a real body on a ledge of ground (layer 12) whose top is at y = 0 and whose
// far edge is 2 units ahead.
struct PlayerPhysics : BirdFixture {
    Rigidbody* rb = nullptr;
    airChecker* feet = nullptr;

    // `more` adds to the body while it is built.
    void ready(const std::function<void()>& more = {}) {
        // The parts are added inside the callback so that they are in place when the bird starts.
        // Parts passed in `more` come last and can therefore rely on the body and its sensors.
        build([&] {
            rb = &body->addComponent<Rigidbody>();
            rb->freezeRotationX = rb->freezeRotationZ = true;
            auto& capsule = body->addComponent<CapsuleCollider>();
            capsule.radius = 0.3f;
            capsule.height = 0.9f;
            capsule.center = {0, 0.45f, 0};
            auto& box = front->gameObject().addComponent<BoxCollider>();
            box.isTrigger = true;
            box.size = {0.6f, 0.6f, 0.6f};
            // The front box is 0.6 wide around z = 0.5, so it reaches from 0.2 to 0.8 ahead of the
            // bird. The seed and the ring in the tests below are placed within that range.
            front->transform().setLocalPosition({0, 0.4f, 0.5f});
            GameObject& checker = engine.createHeldObject("airChecker", body);
            checker.setLayer(12);
            auto& sphere = checker.addComponent<SphereCollider>();
            sphere.isTrigger = true;
            sphere.radius = 0.15f;
            feet = &checker.addComponent<airChecker>();
            GameObject& ledge = object("ledge");
            ledge.setLayer(12);
            // The box is 2 high around y = -1 and 10 long around z = -3, which puts its top at 0
            // and its far edge at -3 + 5 = 2.
            ledge.transform().setPosition({0, -1, -3});
            ledge.addComponent<BoxCollider>().size = {10, 2, 10};
            if (more) more();
        });
        frames(1);
    }
};

// A walking bird that falls fast with nothing under its feet takes off; one sliding fast down
// the ground it stands on stays down.
TEST_F(PlayerPhysics, AFallFastEnoughOffTheGroundTurnsIntoFlight) {
    struct Case { PlayerType mode; float vy; bool onLedge; bool flies; };
    // A fall counts from 4 downwards, inclusive: -4 takes off and -3.9 does not. On the ledge even
    // -6 keeps the bird walking, because its feet touch ground.
    const Case cases[] = {{PlayerType::Ground, -4, false, true}, {PlayerType::Ground, -3.9f, false, false},
                          {PlayerType::Bird, -9, false, true},   {PlayerType::Ground, -6, true, false}};
    for (const Case& c : cases) {
        ready();
        if (!c.onLedge) body->transform().setPosition({0, 6, 20});
        if (c.mode == PlayerType::Bird) pc->Fly();
        // The pose is cleared so that a value other than 0 afterwards proves that the take-off set
        // one.
        pc->animstate = 0;
        rb->setVelocity({1, c.vy, 2});
        frames(1);
        EXPECT_EQ(pc->playerType == PlayerType::Bird, c.flies) << c.vy << " " << c.onLedge;
        if (c.mode == PlayerType::Ground && c.flies) {
            EXPECT_EQ(pc->animstate != 0, true);
            EXPECT_FALSE(pc->isGround);
        }
        clear();
    }
}

TEST_F(PlayerPhysics, TheFallRuleSetsASlowDescent) {
    ready();
    body->transform().setPosition({0, 6, 20});
    gm->gameState = GameManager::GameState::Pause;
    rb->setVelocity({1, -6, 2});
    // update() is called directly instead of running a frame, so the velocity is read before a
    // physics step can change it. The rule replaces only the vertical part, -6 by -0.5, and works
    // while the game is paused.
    pc->update();
    EXPECT_EQ(pc->playerType, PlayerType::Bird);
    Vec3 v = rb->velocity();
    EXPECT_FLOAT_EQ(v.x, 1);
    EXPECT_FLOAT_EQ(v.y, -0.5f);
    EXPECT_FLOAT_EQ(v.z, 2);
}

TEST_F(PlayerPhysics, WalkingOffTheLedgeSwitchesToFlight) {
    ready();
    holdAxes(0, 1);
    seconds(0.3);
    EXPECT_EQ(pc->playerType, PlayerType::Ground) << "standing on the ledge";
    EXPECT_TRUE(rb->useGravity);
    EXPECT_FALSE(pc->inair);
    // The loop ends at the switch to flight or after 120 frames, so a bird that never takes off
    // fails the check below instead of hanging the test.
    for (int i = 0; i < 120 && pc->playerType == PlayerType::Ground; ++i) frames(1);
    EXPECT_EQ(pc->playerType, PlayerType::Bird);
    EXPECT_GT(body->transform().position().z, 2);
    EXPECT_LT(body->transform().position().y, -0.5f);
    // Gravity and the airborne flag are read two frames after the switch, to give the new mode
    // time to reach the body.
    frames(2);
    EXPECT_FALSE(rb->useGravity) << "a flying body has no gravity";
    EXPECT_TRUE(pc->inair);
}

TEST_F(PlayerPhysics, TheSwipeDashesForwardAndHardHitsPushBack) {
    ready();
    // Facing 90 degrees round turns forward from z to x, so a dash along a fixed world axis would
    // show up in the wrong component.
    body->transform().setEulerAngles({0, 90, 0});
    pc->SpellSwipe();
    Vec3 v = rb->velocity();
    EXPECT_NEAR(v.x, 8, 1e-4);
    EXPECT_NEAR(v.z, 0, 1e-4);
    clear();

    ready();
    auto& damage = body->addComponent<DamageCol>();
    pc->Fly();
    steps(2);
    // Speed gathered in the steps before is removed, so what is measured after the hit is the push
    // alone. The bird faces +z, which makes backwards negative.
    rb->setVelocity({});
    damage.hit(object("tree", "CanDamage"));
    steps(1);
    EXPECT_NEAR(rb->velocity().z, -2, 0.05) << "an impulse of 2 backwards";
    EXPECT_FLOAT_EQ(pc->healthCurrent, 95);
}

TEST_F(PlayerPhysics, TheSensorRemembersFoodItTouchesAndTheBirdEatsIt) {
    ready();
    GameObject& seed = object("seed", "food");
    seed.transform().setPosition({0, 0.3f, 0.6f});
    seed.addComponent<BoxCollider>().isTrigger = true;
    steps(3);
    EXPECT_EQ(front->colobj.get(), &seed);
    EXPECT_TRUE(front->isFood());
    EXPECT_TRUE(btnFood->activeSelf());
    pc->PlayerFood();
    frames(1);
    EXPECT_EQ(gm->playerInfo.xpCurrency, 10);
    // The reference is taken while the seed still exists, because the steps below remove it and
    // only a Ref can report that.
    Ref<GameObject> eaten = &seed;
    steps(2);
    EXPECT_FALSE(eaten) << "the eaten seed is gone";
    EXPECT_EQ(front->colobj.get(), nullptr);
    EXPECT_FALSE(btnFood->activeSelf());
    pc->PlayerFood();
    frames(2);
    EXPECT_EQ(gm->playerInfo.xpCurrency, 10) << "a seed gives one bite";
}

TEST_F(PlayerPhysics, TheFeedingCheckSwitchesTheFrontBoxBackOn) {
    ready();
    auto* box = front->getComponent<BoxCollider>();
    // With the box off, the sensor could not notice food again, so one ordinary frame has to
    // enable it.
    box->setEnabled(false);
    frames(1);
    EXPECT_TRUE(box->enabled());
}

TEST_F(PlayerPhysics, ATargetTouchedByTheSensorPaysOnce) {
    ready();
    GameObject& ring = object("ring", "Target");
    ring.transform().setPosition({0, 0.4f, 0.5f});
    ring.addComponent<SphereCollider>().isTrigger = true;
    // The ring overlaps the sensor for three steps but pays 200 once, since the first contact also
    // hides it.
    steps(3);
    EXPECT_FALSE(ring.activeSelf());
    EXPECT_EQ(gm->playerInfo.xpCurrency, 200);
}

}  // namespace

namespace {

TEST_F(PlayerPhysics, ACarTouchingSeveralOfTheBirdsCollidersCostsOnceAContact) {
    ready();
    body->addComponent<DamageCol>();
    frames(1);
    // The car's box covers the body's capsule, its front sensor and its feet at once.
    GameObject& car = object("car", "Auto");
    car.transform().setPosition({0, 0.5f, 0});
    auto& box = car.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {3, 2, 3};
    steps(3);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 50) << "one contact, not one per collider";
    // Moving the car 40 away and stepping ends the contact. Without those steps the car's return
    // would count as the same contact and cost nothing; with them the health goes from 100 to 50
    // to 0.
    car.transform().setPosition({0, 0.5f, 40});
    steps(3);
    car.transform().setPosition({0, 0.5f, 0});
    steps(3);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 0) << "a second contact costs again";
}

// Flying over a road: the car's bumper enters the bird's wide sensor below, not the bird.
TEST_F(PlayerPhysics, ACarOnlyTheWideSensorsTouchDrivesPast) {
    ready([&] {
        GameObject& nearEnemy = engine.createHeldObject("nearEnemy", body);
        auto& sphere = nearEnemy.addComponent<SphereCollider>();
        sphere.isTrigger = true;
        // A radius of 8 takes in the car 6 below, whose roof is at -6 + 0.8 = -5.2, while the
        // body's own colliders stay clear of it.
        sphere.radius = 8;
    });
    body->addComponent<DamageCol>();
    frames(1);
    GameObject& car = object("car", "Auto");
    car.transform().setPosition({0, -6, 2});
    auto& box = car.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {2.3f, 1.6f, 4.6f};
    steps(3);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 100) << "six metres below the bird";
    // Centred at z = 1 and 4.6 long, the car now spans z from -1.3 to 3.3 and so covers the
    // capsule at z = 0.
    car.transform().setPosition({0, 0.5f, 1});
    steps(3);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 50) << "and then into it";
}

}  // namespace
