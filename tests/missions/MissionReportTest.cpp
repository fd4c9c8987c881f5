/*
 * Checks the mission part of the runner's report against a scene built by the fixture. The runner
 * only reads the fixture's engine, so events raised between two calls show up in the next report.
 */
#include "app/GameSetup.h"
#include "missions/MissionFixture.h"
#include "missions/TaskEat.h"
#include "platform/app/Runner.h"

using namespace bl;
using namespace bl::test;

namespace {

struct MissionReport : MissionFixture {
    Runner runner;
    // Registers the game with the runner before any report is asked for.
    MissionReport() { registerGame(runner); }
    nlohmann::json report() { return runner.report(engine, RunOptions{})["mission"]; }
};

TEST_F(MissionReport, NamesTheCurrentMissionItsActiveTaskAndTheLabel) {
    Mission& m = mission("Meadow");
    TaskEat& eat = task<TaskEat>(m, TaskType::Eat, 2);
    eat.name = "Eat seeds";
    run();
    PlayerController::EatMission(engine).raise(TaskType::Eat, 1);
    nlohmann::json r = report();
    EXPECT_EQ(r["current"], "Meadow");
    EXPECT_EQ(r["task"]["name"], "Eat seeds");
    EXPECT_EQ(r["task"]["type"], "Eat");
    EXPECT_EQ(r["task"]["progress"], 1);
    EXPECT_EQ(r["task"]["neededProgress"], 2);
    EXPECT_EQ(r["label"]["text"], "Eat seeds 1/2");
    // The second event meets the need of 2, and the mission has no further task.
    PlayerController::EatMission(engine).raise(TaskType::Eat, 1);
    EXPECT_TRUE(report()["task"].is_null()) << "no active task once the mission is done";
}

TEST_F(MissionReport, IsNullWithoutMissions) {
    // The managers are present here, so it is the lack of missions that makes the section null.
    run();
    EXPECT_TRUE(report().is_null());
}

}  // namespace
