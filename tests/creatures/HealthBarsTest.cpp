/*
 * Checks the two health displays: the bar that floats over a bot and the separate indicator. Both
 * turn the bot's current health into a fraction of its maximum, scale the filled part by it along
 * x and give the empty part the rest. The tests change healthCurrent directly, run a frame and
 * read the scales, with 50 as full health throughout.
 */
#include "creatures/BotFixture.h"
#include "creatures/BotHealthBar.h"
#include "creatures/HealthIndicator.h"
#include "platform/view/CameraView.h"
#include "platform/view/MeshRenderer.h"

using namespace bl;
using namespace bl::test;

namespace {

using B = BotController;

// The pointers stay null until botWithBar fills them, and they lead to objects that the engine
// owns.
struct HealthBars : BotFixture {
    Transform* fill = nullptr;
    Transform* empty = nullptr;
    MeshRenderer* fillMesh = nullptr;
    BotHealthBar* bar = nullptr;
    GameObject* camera = nullptr;

    // A bot with a floating bar of two parts, and a main camera turned 30 degrees.
    B& botWithBar() {
        camera = &object("MainCamera");
        camera->addComponent<CameraView>();
        camera->transform().setEulerAngles({10, 30, 0});
        B& b = bot("BotFox", {0, 0, 50});
        GameObject& holder = engine.createHeldObject("HealthBar", &b.gameObject());
        GameObject& f = engine.createHeldObject("BarFill", &holder);
        // Three different numbers show which axis is scaled and which are copied to the empty
        // part, whose own scale is never set here.
        f.transform().setLocalScale({1, 2, 3});
        fillMesh = &f.addComponent<MeshRenderer>();
        GameObject& e = engine.createHeldObject("BarBack", &holder);
        e.addComponent<MeshRenderer>();
        bar = &holder.addComponent<BotHealthBar>();
        bar->barIndicatorTransform = &f.transform();
        bar->barBackTransform = &e.transform();
        fill = &f.transform();
        empty = &e.transform();
        // The holder is released only after both transforms are set, so the bar component does not
        // start without its parts.
        engine.release(holder);
        return b;
    }
};

TEST_F(HealthBars, TheBarShowsTheHealthFractionAndTurnsWithTheCamera) {
    buildWorld();
    B& b = botWithBar();
    // 30 of 50 is 0.6, which leaves 0.4 for the empty part.
    b.healthCurrent = 30;
    frames(1);
    EXPECT_FLOAT_EQ(bar->percent, 0.6f);
    EXPECT_EQ(fill->localScale(), (Vec3{0.6f, 2, 3}));
    EXPECT_NEAR(empty->localScale().x, 0.4f, 1e-6);
    EXPECT_EQ(empty->localScale().y, 2) << "the empty part takes the filled part's height and depth";
    EXPECT_EQ(empty->localScale().z, 3);
    EXPECT_LT(angleBetween(bar->transform().rotation(), camera->transform().rotation()), 0.01f);
}

TEST_F(HealthBars, TheBarRestsWhileHiddenAndOnceTheBotIsDead) {
    buildWorld();
    B& b = botWithBar();
    frames(1);
    fillMesh->setEnabled(false);
    b.healthCurrent = 10;
    frames(1);
    // 10 of 50 would be 0.2, but with the fill's renderer off the bar keeps the 1 from its first
    // frame.
    EXPECT_FLOAT_EQ(bar->percent, 1);
    fillMesh->setEnabled(true);
    b.healthCurrent = 0;
    frames(2);
    EXPECT_TRUE(b.isded);
    EXPECT_FLOAT_EQ(bar->percent, 1) << "the frame of death already finds the bot dead";
}

TEST_F(HealthBars, TheBarStaysWithinEmptyAndFull) {
    buildWorld();
    B& b = botWithBar();
    b.gameObject().setTag("Comp");  // lives on below zero
    // The raw fraction is -10 / 50 = -0.2; it is held at 0, so the empty part does not grow beyond
    // 1.
    b.healthCurrent = -10;
    frames(1);
    EXPECT_FLOAT_EQ(bar->percent, 0);
    EXPECT_FLOAT_EQ(fill->localScale().x, 0);
    EXPECT_FLOAT_EQ(empty->localScale().x, 1);
}

TEST_F(HealthBars, TheIndicatorShowsNoNegativeHealthAndLooksAtTheCamera) {
    buildWorld();
    GameObject& cam = object("Camera");
    cam.transform().setPosition({10, 0, 50});
    B& b = bot("BotFox", {0, 0, 50}, {}, "Comp");
    GameObject& holder = object("Indicator");
    holder.transform().setPosition({0, 1, 50});
    GameObject& f = object("Fill");
    GameObject& e = object("Empty");
    auto& ind = holder.addComponent<HealthIndicator>();
    ind.botc = &b;
    ind.ind = &f.transform();
    ind.indb = &e.transform();
    frames(1);
    EXPECT_FLOAT_EQ(ind.proc, 1);
    b.healthCurrent = 20;
    frames(1);
    EXPECT_FLOAT_EQ(ind.proc, 0.4f);
    EXPECT_NEAR(e.transform().localScale().x, 0.6f, 1e-6);
    b.healthCurrent = -10;
    frames(1);
    EXPECT_FLOAT_EQ(ind.proc, 0);
    EXPECT_EQ(f.transform().localScale(), (Vec3{0, 1, 1}));
    EXPECT_EQ(e.transform().localScale(), (Vec3{1, 1, 1}));
    // The indicator points its forward axis at the camera's position, along (10, -1, 0), whereas
    // the floating bar takes over the camera's rotation.
    Vec3 toCamera = (Vec3{10, 0, 50} - Vec3{0, 1, 50}).normalized();
    EXPECT_NEAR(dot(holder.transform().forward(), toCamera), 1, 1e-4);
}

}  // namespace
