// A windowed session driven with real key and mouse events under Xvfb is recorded with
// --record; replayed headless, it ends in the same report and log. A recording of a killed
// session is a valid script up to its last line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "SkipOrFail.h"
#include "GameSession.h"

using namespace e2e;
using nlohmann::json;

namespace {

// Seconds of play: BIRDLANDS_RECORD_SECONDS asks for a longer session (the full-minute check).
int sessionSeconds() {
    const char* v = std::getenv("BIRDLANDS_RECORD_SECONDS");
    int s = v ? std::atoi(v) : 0;
    return s > 0 ? s : 3;
}

const std::string kGame = std::string(BIRDLANDS_BINARY) + " --assets " + BIRDLANDS_SOURCE_ASSETS +
                          " --scene game --seed 7";

// A player at the keyboard and mouse: closes the first panel, walks, turns, takes off, drags
// the joystick, lands, pecks; repeated until the run ends.
std::string playerScript(int seconds) {
    return R"SH(
win=""
for i in $(seq 1 100); do
  win=$(xdotool search --name '^Birdlands$' 2>/dev/null | head -1)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || exit 0
xdotool windowfocus "$win" 2>/dev/null
end=$(( $(date +%s) + )SH" + std::to_string(seconds) + R"SH( ))
while [ "$(date +%s)" -lt "$end" ] && kill -0 "$GAME" 2>/dev/null; do
  xdotool key --window "$win" Return
  xdotool keydown --window "$win" w; sleep 0.6; xdotool keydown --window "$win" d; sleep 0.3
  xdotool keyup --window "$win" d; xdotool key --window "$win" f; sleep 0.5
  xdotool mousemove --window "$win" 145 575 mousedown 1 mousemove --window "$win" 190 520
  sleep 0.4; xdotool mousemove --window "$win" 110 540; sleep 0.3; xdotool mouseup 1
  xdotool keyup --window "$win" w; xdotool key --window "$win" g space; sleep 0.3
  xdotool mousemove --window "$win" 1227 100 click 1; sleep 0.2
  xdotool mousemove --window "$win" 640 360 click 1; sleep 0.2
done
)SH";
}

// Runs the game windowed under Xvfb with --record while the player script drives it; with
// `killAfter`, the game is killed (SIGKILL) once it has recorded that many frames.
RunResult playWindowed(const Scratch& s, int seconds, int killAfter = 0) {
    std::string game = kGame + " --seconds " + std::to_string(seconds) + " --record " + (s / "session.input").string() +
                       " --report " + (s / "windowed.json").string() + " --log " + (s / "windowed.log").string() +
                       " --save-dir " + (s / "save-windowed").string();
    s.write("player.sh", playerScript(seconds + 2));
    std::string inner = game + " & GAME=$!; export GAME; sh " + (s / "player.sh").string() + " & PLAYER=$!; ";
    // Killed once the recording holds some frames, however slowly the machine starts the game.
    if (killAfter > 0)
        inner += "for i in $(seq 1 300); do [ \"$(grep -c ' step ' " + (s / "session.input").string() +
                 " 2>/dev/null)\" -ge " + std::to_string(killAfter) + " ] && break; sleep 0.1; done; kill -9 $GAME; ";
    inner += "wait $GAME; code=$?; kill $PLAYER 2>/dev/null; wait $PLAYER 2>/dev/null; exit $code";
    s.write("session.sh", inner);
    std::string cmd = windowEnv(s, "windowed", "1280x720") + " sh " + (s / "session.sh").string() + " >" +
                      (s / "windowed.out").string() + " 2>&1";
    RunResult r;
    int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = slurp(s / "windowed.out");
    return r;
}

RunResult replay(const Scratch& s, const std::string& extra = "") {
    return runGame("--headless --assets " + std::string(BIRDLANDS_SOURCE_ASSETS) + " --scene game --seed 7 --input " +
                       (s / "session.input").string() + " --report " + (s / "replay.json").string() + " --log " +
                       (s / "replay.log").string() + " --save-dir " + (s / "save-replay").string() + extra,
                   s);
}

// The report without what only the window measures: drawing and the time the frames took.
json played(const std::filesystem::path& report) {
    json r = json::parse(slurp(report), nullptr, false);
    if (r.is_object()) {
        r.erase("render");
        r.erase("sim");
    }
    return r;
}

}  // namespace

TEST(RecordReplay, AWindowedSessionReplaysHeadlessToTheSameReportAndLog) {
    if (!bl::test::haveTool("xvfb-run") || !bl::test::haveTool("xdotool"))
        SKIP_OR_FAIL_FOR_MISSING("xvfb-run or xdotool is not installed (scripts/install-deps adds them): no window to play in");
    Scratch s;
    const int seconds = sessionSeconds();
    RunResult windowed = playWindowed(s, seconds);
    ASSERT_EQ(windowed.exitCode, 0) << windowed.err;
    std::string recording = slurp(s / "session.input");
    ASSERT_NE(recording.find("# birdlands recording of a windowed run: scene game, seed 7"), std::string::npos)
        << recording.substr(0, 300);
    json before = played(s / "windowed.json");
    ASSERT_TRUE(before.is_object());
    EXPECT_EQ(linesWith(recording, " frame "), before["frames"].get<int>()) << "one frame line a frame";
    EXPECT_GT(linesWith(recording, " click "), 0) << "the keys and the mouse tapped buttons";
    EXPECT_GT(linesWith(recording, " joystick "), 1) << "the mouse dragged the joystick";
    EXPECT_GT(linesWith(recording, " axis Vertical "), 1) << "the keys moved the axes";

    RunResult headless = replay(s);
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    EXPECT_EQ(played(s / "replay.json").dump(1), before.dump(1));
    EXPECT_EQ(slurp(s / "replay.log"), slurp(s / "windowed.log"));
}

TEST(RecordReplay, TheRecordingOfAKilledSessionIsAValidScriptUpToItsLastLine) {
    if (!bl::test::haveTool("xvfb-run") || !bl::test::haveTool("xdotool"))
        SKIP_OR_FAIL_FOR_MISSING("xvfb-run or xdotool is not installed (scripts/install-deps adds them): no window to play in");
    Scratch s;
    playWindowed(s, 30, 60);
    std::string recording = slurp(s / "session.input");
    ASSERT_GT(linesWith(recording, " frame "), 10) << recording.substr(0, 300);
    EXPECT_EQ(recording.back(), '\n') << "only whole lines";
    RunResult headless = replay(s);
    EXPECT_EQ(headless.exitCode, 0) << headless.err;
    json r = json::parse(slurp(s / "replay.json"), nullptr, false);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["frames"].get<int>(), linesWith(recording, " frame ")) << "the replay stops at the last recorded frame";
}

TEST(RecordReplay, RecordingAHeadlessRunIsACommandLineError) {
    Scratch s;
    RunResult r = runGame("--headless --record " + (s / "x.input").string(), s);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--record"), std::string::npos) << r.err;
}
