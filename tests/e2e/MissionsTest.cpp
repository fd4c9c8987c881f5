#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameSession.h"

using namespace e2e;
using nlohmann::json;

namespace {

// A player who stopped at the last task of the first chain comes back: the timed find is shown
// under its panel, and once play resumes the countdown runs on game time only.
TEST(MissionsRun, ASavedPlayerResumesAtTheTimedFindAndItsCountdownRunsAfterThePanel) {
    Scratch s;
    seedStore(s / "save", {{"Current_Mission", 3}});
    Session session;
    session.save = s / "save";
    session.script = "0.5 click btnStatePlay\n";
    session.args = "--seconds 6";
    session.probes = "missionTimer/Timer.secondsLeft,missionTimer/Text.text";
    Played p = play(s, "resume", session);
    ASSERT_EQ(p.result.exitCode, 0) << p.result.err;
    const json& report = p.report;
    const json& mission = report["mission"];
    EXPECT_EQ(mission["current"], "TheTotem");
    EXPECT_EQ(mission["task"]["type"], "FindObjectForTime");
    EXPECT_EQ(mission["task"]["progress"], 0);
    EXPECT_EQ(mission["label"]["text"], "Find the totem in time 0/1");
    EXPECT_EQ(report["state"], "Play");
    // Half a second under the panel does not count: 5.5 s of play leave 115.
    EXPECT_EQ(report["probes"]["missionTimer/Timer.secondsLeft"], 115);
    EXPECT_EQ(report["probes"]["missionTimer/Text.text"], "Seconds: 115");
}

}  // namespace
