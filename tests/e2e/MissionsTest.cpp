#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "RunGame.h"

using namespace e2e;
using nlohmann::json;

namespace {

// A player who stopped at the last task of the first chain comes back: the timed find is shown
// under its panel, and once play resumes the countdown runs on game time only.
TEST(MissionsRun, ASavedPlayerResumesAtTheTimedFindAndItsCountdownRunsAfterThePanel) {
    Scratch s;
    std::filesystem::create_directories(s / "save");
    sqlite3* db = nullptr;
    sqlite3_open((s / "save" / "saved-values.sqlite3").c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE saved_values(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL "
                 "CHECK (type IN ('int','float','string')), value NOT NULL);"
                 "INSERT INTO saved_values VALUES('Current_Mission', 'int', 3);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    s.write("resume.input", "0.5 click btnStatePlay\n");
    auto r = runGame(std::string("--headless --assets ") + BIRDLANDS_SOURCE_ASSETS +
                         " --scene game --seconds 6 --report - --save-dir " + (s / "save").string() +
                         " --input " + (s / "resume.input").string() +
                         " --probe missionTimer/Timer.secondsLeft,missionTimer/Text.text",
                     s);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json report = json::parse(r.out);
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
