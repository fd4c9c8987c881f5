/*
 * Plays the game scene's boss fight from release to victory with a scripted bird, to show that a
 * new player can win it. The fixture loads the scene from the source assets, moves the bird into
 * place and raises the find event that lets the fight begin. The test then works frame by frame:
 * it picks a target, sets the script stick towards it, pecks through the player's controller and
 * ticks the engine. It stops when the state leaves Play or after 150 seconds, and then judges the
 * result and the lowest health seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/GameSetup.h"
#include "boss/BossFight.h"
#include "boss/BotForBossController.h"
#include "flow/GameManager.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "player/PlayerController.h"
#include "player/PlayerTriggerCollider.h"

using namespace bl;

namespace {

constexpr double kFrame = 1.0 / 40;

// The game scene's boss fight, released by the timed find with the bird at the totem.
struct TheBossFight : testing::Test {
    Runner runner;
    Engine engine;
    GameManager* gm = nullptr;
    PlayerController* pc = nullptr;
    BossFight* fight = nullptr;
    Transform* bird = nullptr;

    TheBossFight() {
        // The component classes are registered first, because the content below is built on the
        // runner's registry.
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        engine.system<SaveKeeper>().values().setInt("tutor", 1);
        engine.system<SaveKeeper>().values().setInt("Current_Mission", 3);
        engine.loadSceneNow("game");
        engine.tick(kFrame);
        gm = GameManager::Instance(engine);
        pc = gm->getComponent<PlayerController>();
        bird = &engine.find("Player")->transform();
        bird->setPosition({-20, -24, -40});
        gm->ChangeState("Play");
        PlayerTriggerCollider::FindObjectForGetBoss(engine).raise(TaskType::FindObjectForTime, 1);
        engine.tick(kFrame);
        // The test's loop runs only in Play, so the state is set once more after the frame that
        // handled the find.
        gm->ChangeState("Play");
        fight = engine.find("PigeonZillaBoss")->getComponent<BossFight>();
    }
    void stick(float x, float y) {
        engine.system<Input>().setAxis(Input::Source::Script, "Horizontal", x);
        engine.system<Input>().setAxis(Input::Source::Script, "Vertical", y);
    }
    // The nearest live bee within 8 units, else the boss.
    Transform& target() const {
        Transform* best = &fight->transform();
        // Distances are compared squared, so 64 stands for the 8 units.
        float nearest = 64;
        for (BotForBossController* bee : engine.findObjectsOfType<BotForBossController>()) {
            float d = (bee->transform().position() - bird->position()).sqrLength();
            if (!bee->dead() && d < nearest) {
                nearest = d;
                best = &bee->transform();
            }
        }
        return *best;
    }
};

// A new player on foot: turns to the nearest bee (or the boss), walks up to it and pecks what is
// in front of the beak, no more often than every two seconds.
TEST_F(TheBossFight, ANewPlayerWhoPecksWhatComesAtItWinsWithHealthToSpare) {
    // Starting at -10 lets the first peck come at once instead of after two seconds.
    double lastPeck = -10;
    float lowest = pc->healthCurrent;
    int f = 0;
    for (; f < 150 * 40 && gm->gameState == GameManager::GameState::Play; ++f) {
        if (pc->playerType != PlayerType::Ground) pc->Ground();
        Vec3 to = target().position() - bird->position();
        // Adding 540 before the modulo and taking 180 off after it gives the shortest signed turn.
        // A target at 10 degrees seen from a heading of 350 gives 10 - 350 + 540 = 200, less 180
        // is 20 to the right, not 340 to the left.
        float turn = std::fmod(std::atan2(to.x, to.z) * 57.2958f - bird->eulerAngles().y + 540.0f, 360.0f) - 180;
        float away = std::sqrt(to.x * to.x + to.z * to.z);
        stick(std::clamp(turn / 20, -1.f, 1.f), away > 1 && std::fabs(turn) < 40 ? 1.f : 0.f);
        PlayerTriggerCollider* beak = pc->PTC.get();
        if (f * kFrame - lastPeck > 2 && beak && beak->coltag == "Animal" && beak->colobj) {
            pc->PlayerAttack();
            lastPeck = f * kFrame;
        }
        engine.tick(kFrame);
        lowest = std::min(lowest, pc->healthCurrent);
    }
    EXPECT_EQ(gm->gameState, GameManager::GameState::Win) << "after " << f * kFrame << " s";
    EXPECT_LT(lowest, pc->healthMax) << "the bees sting";
    EXPECT_GT(lowest, 40) << "a new player keeps health to spare";
}

}  // namespace
