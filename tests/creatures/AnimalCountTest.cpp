#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/GameSetup.h"
#include "creatures/BotController.h"
#include "creatures/BotSpawn.h"
#include "flow/GameManager.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/terrain/Terrain.h"
#include "platform/ui/Button.h"
#include "player/PlayerController.h"
#include "radar/Radar.h"

using namespace bl;

namespace {

// The game scene with its own spawners, flown and walked across by setting the stick.
struct AnimalCount : testing::Test {
    static constexpr double kFrame = 1.0 / 40;
    Runner runner;
    Engine engine;
    GameManager* gm = nullptr;
    PlayerController* pc = nullptr;

    AnimalCount() {
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        engine.system<SaveKeeper>().values().setInt("tutor", 1);
        engine.loadSceneNow("game");
        engine.tick(kFrame);
        gm = GameManager::Instance(engine);
        pc = gm->getComponent<PlayerController>();
    }
    void stick(float x, float y) {
        engine.system<Input>().setAxis(Input::Source::Script, "Horizontal", x);
        engine.system<Input>().setAxis(Input::Source::Script, "Vertical", y);
    }
    int animals() const { return static_cast<int>(engine.findAllWithTag("Animal").size()); }
    Transform& bird() const { return engine.find("Player")->transform(); }
    float ground(Vec3 p) const { return engine.findObjectOfType<Terrain>()->heightAt(p.x, p.z); }
    int dogs() const {
        auto bots = engine.findObjectsOfType<BotController>();
        return static_cast<int>(std::count_if(bots.begin(), bots.end(), [](BotController* b) { return b->botType == BotController::DOG; }));
    }
};

// Walks among the spawners until the world fills, then flies out across the map with a turn now
// and then, lands and walks again. Dogs come every few seconds, to press on the cap.
TEST_F(AnimalCount, NeverExceedsTheRadarsMarkersWhileTheDogsStillCome) {
    const int markers = engine.findObjectOfType<Radar>()->animalCap();
    ASSERT_EQ(markers, 40);
    engine.find("DogSpawner")->getComponent<BotSpawn>()->TimeSpawnMax = 3;
    int most = 0, mostDogs = 0;
    for (int f = 0; f < 60 * 40; ++f) {
        int second = f / 40, phase = second % 60;
        if (gm->gameState != GameManager::GameState::Play) gm->ChangeState("Play");
        if (phase < 30) {
            if (pc->playerType != PlayerType::Ground) pc->Ground();
            stick(0.1f, 1);
        } else {
            if (pc->playerType != PlayerType::Bird) pc->Fly();
            stick(second % 15 < 2 ? 1.f : 0.f, phase < 33 ? 0.4f : 0.f);
        }
        engine.tick(kFrame);
        ASSERT_LE(animals(), markers) << "after " << f * kFrame << " s";
        most = std::max(most, animals());
        mostDogs = std::max(mostDogs, dogs());
    }
    EXPECT_GE(most, markers - BotSpawn::maxBotsInScene - 1) << "the roaming animals filled their share";
    EXPECT_GE(mostDogs, 2) << "the dogs found room";
}

// Ten minutes over the whole map, corner to corner at twenty metres, landing every two and a half
// minutes for forty seconds on foot: every spawner and spawn point is passed, and the dogs come to
// the walking bird wherever it lands.
TEST_F(AnimalCount, NeverExceedsTheRadarsMarkersInATenMinuteFlightAcrossTheMap) {
    const int markers = engine.findObjectOfType<Radar>()->animalCap();
    const Vec3 route[] = {{150, 0, 150}, {-150, 0, 150}, {-150, 0, -150}, {150, 0, -150}, {0, 0, 0}};
    int leg = 0, legs = 0, walked = 0, most = 0, mostDogs = 0;
    float lastY = bird().position().y;
    for (int f = 0; f < 600 * 40; ++f) {
        int second = f / 40;
        if (gm->gameState != GameManager::GameState::Play) gm->ChangeState("Play");
        bool walk = second % 150 >= 110;
        Vec3 at = bird().position();
        Vec3 to = route[leg] - at;
        if (std::sqrt(to.x * to.x + to.z * to.z) < 15) {
            leg = (leg + 1) % 5;
            ++legs;
        }
        float turn = std::fmod(std::atan2(to.x, to.z) * 57.2958f - bird().eulerAngles().y + 540.0f, 360.0f) - 180;
        if (walk && pc->playerType == PlayerType::Bird) {
            // Down by the HUD's button where it shows, else in a dive.
            if (!clickButton(engine, "btnDown") && !clickButton(engine, "btnGrnd")) stick(0, -1);
        } else if (walk) {
            stick(std::clamp(turn / 15, -1.f, 1.f), 1);
            ++walked;
        } else {
            if (pc->playerType != PlayerType::Bird) clickButton(engine, "btnFly");
            float gap = ground(at) + 20 - at.y, climb = (at.y - lastY) * 40;
            stick(std::clamp(turn / 15, -1.f, 1.f), std::clamp(0.2f * (std::clamp(gap, -4.f, 4.f) - climb), -0.19f, 1.f));
        }
        lastY = at.y;
        engine.tick(kFrame);
        ASSERT_LE(animals(), markers) << "after " << f * kFrame << " s";
        most = std::max(most, animals());
        mostDogs = std::max(mostDogs, dogs());
    }
    EXPECT_GE(legs, 5) << "once round the map at least";
    EXPECT_GT(walked, 100 * 40) << "and on foot between the flights";
    EXPECT_GE(most, markers - BotSpawn::maxBotsInScene - 1) << "the roaming animals filled their share";
    EXPECT_GE(mostDogs, 2) << "dogs came to the walking bird";
}

}  // namespace
