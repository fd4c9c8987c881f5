#include <cmath>
#include <functional>
#include <random>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/terrain/Terrain.h"
#include "player/BirdFixture.h"
#include "player/BirdPose.h"

using namespace bl;
using namespace bl::test;

namespace {

// The bird with a real body over hilly ground 100 units across, and a rock on it.
struct PlayerGround : BirdFixture {
    Rigidbody* rb = nullptr;
    Terrain* terrain = nullptr;
    float lowest = 0;  // the deepest the feet went below the ground, over the steps watched

    // `configure` sets the bird's content before it starts, as a scene file would.
    void ready(const std::function<void()>& configure = {}) {
        build([&] {
            GameObject& ground = object("Terrain");
            ground.setLayer(12);
            terrain = &ground.addComponent<Terrain>();
            terrain->size = 100;
            terrain->resolution = 51;
            terrain->hillHeight = 4;
            terrain->features = {{{20, 20}, 15, 10}};
            ground.addComponent<TerrainCollider>();
            GameObject& rock = object("Rock");
            rock.transform().setPosition({-20, terrain->heightAt(-20, 0) + 1, 0});
            rock.addComponent<BoxCollider>().size = {6, 4, 6};
            rb = &body->addComponent<Rigidbody>();
            rb->freezeRotationX = rb->freezeRotationZ = true;
            auto& capsule = body->addComponent<CapsuleCollider>();
            capsule.radius = 0.3f;
            capsule.height = 0.9f;
            capsule.center = {0, 0.45f, 0};
            if (configure) configure();
        });
        lowest = 0;
        frames(1);
    }
    Vec3 feet() const { return body->transform().position(); }
    float aboveGround() const { return feet().y - terrain->heightAt(feet().x, feet().z); }
    void place(Vec3 p, Vec3 angles = {}) {
        body->transform().setPosition(p);
        body->transform().setEulerAngles(angles);
        rb->setVelocity({});
    }
    // Runs frames, watching the feet after each one.
    void watch(double s) {
        for (int i = 0; i < static_cast<int>(s * 40); ++i) {
            frames(1);
            lowest = std::min(lowest, aboveGround());
        }
    }
};

TEST_F(PlayerGround, ADiveAtAnySpeedAndAngleEndsOnTheGroundNeverBelowIt) {
    // The stick back pitches the nose further down and pushes the bird down along its own up
    // axis; centred, the bird flies straight along its nose.
    struct Case { float speed; float noseDown; float height; float stick; };
    // The rows go from a shallow glide to a nearly vertical dive. The fast ones check that the
    // bird cannot pass through the ground between two physics steps.
    const Case cases[] = {{6, 0, 3, -1}, {6, 20, 20, -1}, {6, 45, 20, 0}, {6, 89, 40, 0}, {20, 30, 30, -1},
                          {40, 60, 60, 0}, {40, 89, 90, 0}, {80, 80, 99, 0}, {80, 10, 5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", " << c.noseDown << " degrees down from " << c.height
                                        << ", stick " << c.stick);
        ready();
        pc->runSpeed = c.speed;
        pc->Fly();
        place({0, terrain->heightAt(0, -30) + c.height, -30}, {c.noseDown, 0, 0});
        // Set in each row, since the axes keep their values from the row before. The stick stays
        // held after touchdown too.
        holdAxes(0, c.stick);
        watch(12);
        EXPECT_EQ(pc->playerType, PlayerType::Ground) << "meeting the ground lands the bird";
        EXPECT_GT(lowest, -0.1f) << "never below the ground";
        EXPECT_NEAR(aboveGround(), 0, 0.1f) << "on it at the end";
        clear();
    }
}

TEST_F(PlayerGround, LandingFromAnyHeightComesDownAndStaysDown) {
    for (float height : {1.0f, 3.0f, 10.0f, 30.0f, 60.0f, 100.0f}) {
        SCOPED_TRACE(testing::Message() << "from " << height);
        ready();
        pc->Fly();
        place({5, terrain->heightAt(5, 5) + height, 5});
        // Two physics steps put the flight under way before the landing is asked for.
        steps(2);
        pc->Ground();
        // Calling `Ground` in the air only begins the landing. The flag stays set until the bird
        // touches down, which the check after the loop confirms.
        EXPECT_TRUE(pc->landingValue());
        bool flewAgain = false;
        for (int i = 0; i < 40 * 10; ++i) {
            frames(1);
            // Collects over all frames, so even a single frame of renewed flight is caught.
            flewAgain |= pc->playerType != PlayerType::Ground;
            lowest = std::min(lowest, aboveGround());
        }
        EXPECT_FALSE(flewAgain) << "the fall does not take off again";
        EXPECT_FALSE(pc->landingValue()) << "touched down";
        EXPECT_GT(lowest, -0.1f);
        EXPECT_NEAR(aboveGround(), 0, 0.1f);
        clear();
    }
}

// LAND comes straight down where it was pressed, in the landing pose, whatever the stick does:
// fast from high up and gently at the touch.
TEST_F(PlayerGround, LandingComesDownWhereItWasPressedFastThenGently) {
    struct Case { float height; float stick; };
    const Case cases[] = {{60, 0}, {60, 1}, {100, 1}, {25, -1}, {4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.height << ", stick " << c.stick);
        ready();
        pc->Fly();
        place({5, terrain->heightAt(5, 5) + c.height, 5}, {0, 40, 0});
        holdAxes(0, c.stick);
        steps(1);
        Vec3 pressed = feet();
        pc->Ground();
        float fastest = 0, touch = 0;
        bool posed = true;
        for (int i = 0; i < 40 * 12 && pc->landingValue(); ++i) {
            float before = feet().y;
            frames(1);
            float speed = (before - feet().y) * 40;
            fastest = std::max(fastest, speed);
            if (pc->landingValue()) {
                touch = speed;
                posed &= pc->animstate == static_cast<int>(BirdPose::Land);
            }
        }
        EXPECT_FALSE(pc->landingValue()) << "down";
        EXPECT_EQ(pc->playerType, PlayerType::Ground);
        Vec3 down = feet();
        EXPECT_LT(std::hypot(down.x - pressed.x, down.z - pressed.z), 1) << "near where LAND was pressed";
        EXPECT_TRUE(posed) << "in the landing pose all the way down";
        if (c.height > 20) {
            EXPECT_GT(fastest, 15) << "fast from high up";
        }
        EXPECT_LT(touch, 4) << "gently at the end";
        watch(0.5);
        EXPECT_NEAR(aboveGround(), 0, 0.1f);
        EXPECT_EQ(pc->playerType, PlayerType::Ground) << "and stays down";
        clear();
    }
}

// The landing probe shows LAND in flight; once the bird is down to walking, by the button or by
// touching the ground, only FLY may show, also while a landing from high up still comes down.
TEST_F(PlayerGround, OnceTheBirdWalksOnlyTheTakeOffButtonShows) {
    struct Case { const char* how; float height; bool pressed; };
    const Case cases[] = {{"LAND pressed high up", 12, true}, {"LAND pressed just above", 0.6f, true},
                          {"a dive onto the ground", 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ready();
        GameObject& land = object("btnGrnd");
        pc->btnGRND = &land;
        pc->Fly();
        place({5, terrain->heightAt(5, 5) + c.height, 5});
        holdAxes(0, c.pressed ? 0.0f : -1.0f);
        steps(2);
        land.setActive(true);
        if (c.pressed) pc->Ground();
        bool walked = false, both = false;
        for (int i = 0; i < 40 * 6; ++i) {
            frames(1);
            if (pc->playerType != PlayerType::Ground) continue;
            walked = true;
            both |= land.activeSelf() && btnFly->activeSelf();
        }
        EXPECT_TRUE(walked);
        EXPECT_FALSE(both) << "LAND and FLY together";
        EXPECT_FALSE(land.activeSelf());
        EXPECT_TRUE(btnFly->activeSelf());
        clear();
    }
}

TEST_F(PlayerGround, AClimbSkimsOverTheHillAndARockStopsTheFlight) {
    ready();
    pc->Fly();
    // Level flight towards the hill: the bird rises over it instead of into it.
    place({20, terrain->heightAt(20, 0) + 0.5f, 0}, {0, 0, 0});
    holdAxes(0, 0);
    watch(3);
    EXPECT_EQ(pc->playerType, PlayerType::Bird) << "skimming, not landing";
    EXPECT_GT(lowest, -0.1f);
    // Flying straight at the side of the rock stops at its face.
    place({-20, terrain->heightAt(-20, 0) + 2, -10}, {0, 0, 0});
    steps(1);
    watch(3);
    // The bird starts at z = -10 and flies towards +z, 2 units up and so level with the rock's
    // side. Its capsule radius of 0.3 should hold its centre short of the face, and the limit
    // fails once the centre enters the rock.
    EXPECT_LT(feet().z, -3 + 0.01f) << "the rock's face is at z = -3";
}

TEST_F(PlayerGround, ABirdBelowTheTerrainIsPutBackOnIt) {
    ready();
    // Starts 8 units under the surface without flying, and two physics steps must be enough to
    // bring it back up.
    place({10, terrain->heightAt(10, 10) - 8, 10});
    steps(2);
    EXPECT_NEAR(aboveGround(), 0, 0.1f);
}

// The physics moves the body after the guard has looked at it: its motion is held back so that
// no frame ends past the edge.
TEST_F(PlayerGround, ABodyCarriedTowardsTheEdgeStopsAtItAfterEveryFrame) {
    ready([&] { pc->worldEdgeMargin = 5; });
    place({0, terrain->heightAt(0, 44) + 0.1f, 44});
    for (int i = 0; i < 40; ++i) {
        rb->setVelocity({0, 0, 20});
        frames(1);
        ASSERT_LE(feet().z, 45.001f) << "frame " << i;
    }
    EXPECT_GT(feet().z, 44.9f) << "it reached the edge";
}

TEST_F(PlayerGround, RandomStickInputNeverTakesTheBirdOffTheWorldOrBelowIt) {
    // The bounds are read when the bird starts.
    ready([&] {
        pc->worldEdgeMargin = 5;
        pc->flightCeiling = 60;
    });
    pc->runSpeed = 30;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> axis(-1, 1);
    std::uniform_int_distribution<int> press(0, 200);
    for (int i = 0; i < 40 * 300; ++i) {
        if (i % 20 == 0) holdAxes(axis(random), axis(random));
        int p = press(random);
        if (p == 0) pc->Fly();
        if (p == 1) pc->Ground();
        frames(1);
        Vec3 at = feet();
        ASSERT_LE(std::abs(at.x), 45.01f) << "frame " << i;
        ASSERT_LE(std::abs(at.z), 45.01f) << "frame " << i;
        ASSERT_LE(at.y, terrain->transform().position().y + 60.01f) << "frame " << i;
        ASSERT_GT(aboveGround(), -0.1f) << "frame " << i;
    }
}

TEST_F(PlayerGround, TheFlightKeepsItsOwnPitchAndLoopsWithoutLimit) {
    ready();
    pc->Fly();
    place({0, terrain->heightAt(0, 0) + 40, 0});
    holdAxes(0, 1);
    float lowestForward = 1;
    for (int i = 0; i < 40 * 12; ++i) {
        frames(1);
        lowestForward = std::min(lowestForward, body->transform().forward().z);
    }
    // The nose starts along +z, where forward.z is 1. Straight up it is 0, and -0.5 means 30
    // degrees past that, which a pitch limit at the vertical would prevent.
    EXPECT_LT(lowestForward, -0.5f) << "past straight up and over the top";
}

}  // namespace

namespace {

TEST_F(PlayerGround, AFlightTowardsTheEdgeTurnsBackIn) {
    ready();
    pc->Fly();
    // Starts in the middle, 20 units up and facing +z, with the stick centred below, so the turn
    // has to come from the controller.
    place({0, terrain->heightAt(0, 0) + 20, 0});
    holdAxes(0, 0);
    float farthest = 0, leastOut = 1;
    for (int i = 0; i < 40 * 20; ++i) {
        frames(1);
        farthest = std::max(farthest, feet().z);
        leastOut = std::min(leastOut, body->transform().forward().z);
    }
    // A negative forward.z means the nose has swung from outward to inward.
    EXPECT_LT(leastOut, 0) << "turned round";
    // The terrain ends at z = 50, so the bird has to turn with 8 units to spare. No margin is set
    // here, so the controller's own value applies.
    EXPECT_LT(farthest, 42.01f) << "never past the edge";
}

}  // namespace
