// The SETTINGS screen in a real window under Xvfb, played by mouse and keys sent to the window:
// what is changed there is in force at once and after a restart.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SkipOrFail.h"
#include "GameSession.h"

using namespace e2e;
using nlohmann::json;

namespace {

// Plays `scene` from the store in the scratch's "save" in a real window by `keys`; its report.
json settingsSession(const Scratch& s, const std::string& name, const std::string& keys, const std::string& scene) {
    Session session;
    session.scene = scene;
    session.save = s / "save";
    Played p = playByKeys(s, name, session, keys);
    EXPECT_EQ(p.result.exitCode, 0) << p.result.err;
    return p.report;
}

// The menu's SETTINGS (top left), the volume's "-" ten times, QUALITY's "-" twice, the KEYS tab,
// FLY's key button and K: the places of the 1280 x 720 screen the template puts them.
const char* const kChangeSettings = R"(1.5 mousemove 130 44
0.3 click 1
0.5 mousemove 349 210
0.3 click 1
0.15 click 1
0.15 click 1
0.15 click 1
0.15 click 1
0.15 click 1
0.15 click 1
0.15 click 1
0.15 click 1
0.15 click 1
0.3 mousemove 969 210
0.3 click 1
0.3 click 1
0.4 mousemove 760 122
0.3 click 1
0.4 mousemove 335 398
0.3 click 1
0.5 key k
0.5 sleep 0
)";

void expectInForce(const json& run, const std::string& when) {
    ASSERT_TRUE(run.is_object()) << when;
    const json& render = run["render"];
    EXPECT_EQ(render["volume"], 0) << when;
    EXPECT_EQ(render["renderScale"], 0.5) << when;
    EXPECT_NEAR(render["drawDistance"].get<double>(), 0.4, 1e-6) << when;
    EXPECT_EQ(render["outskirts"], false) << when;
}

}  // namespace

TEST(SettingsSession, SettingsChangedInAWindowAreInForceAtOnceAndAfterARestart) {
    for (const char* tool : {"xvfb-run", "xdotool", "python3"})
        if (!bl::test::haveTool(tool)) SKIP_OR_FAIL_FOR_MISSING(tool << " is not installed: no real window to send keys to");
    Scratch s;
    json changed = settingsSession(s, "change", kChangeSettings, "menu");
    expectInForce(changed, "at once");
    EXPECT_EQ(storedValues(s / "save")["Settings.Keys"], "btnFly=K;btnShow_screenSkills=F")
        << "SKILLS had K: it takes FLY's F";

    // Restarted: Enter closes the tutorial, K flies, F no longer does.
    json again = settingsSession(s, "again", "1.5 key Return\n0.5 key k\n1 sleep 0\n", "game");
    expectInForce(again, "after a restart");
    EXPECT_EQ(again["state"], "Play");
    EXPECT_EQ(again["player"]["mode"], "Bird") << "the rebound FLY key";

}
