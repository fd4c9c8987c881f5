/*
 * Drives a recorder by hand, calling attach, frame and finish on a bare engine, and checks what
 * happens to its output. One test makes the writing fail, the other reads the recorded text back.
 */
#include "platform/app/InputRecorder.h"

#include <gtest/gtest.h>

#include "platform/app/RunOptions.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"

using namespace bl;

namespace {

TEST(InputRecorder, AWriteThatFailsIsKeptAsTheRecordingsErrorAndTheFramesGoOn) {
    RunOptions options;
    // On Linux, writes to /dev/full fail with "No space left on device", which forces the error
    // without filling a disk.
    InputRecorder recorder("/dev/full", options);
    Engine engine;
    recorder.attach(engine);
    recorder.frame(engine, 1.0 / 40);
    EXPECT_EQ(recorder.error(), "/dev/full: cannot write the recording (No space left on device)");
}

TEST(InputRecorder, ATapAfterTheLastFrameIsWrittenAfterItsFrameLine) {
    bl::test::TempDir dir;
    std::filesystem::path file = dir / "session.input";
    {
        RunOptions options;
        InputRecorder recorder(file.string(), options);
        Engine engine;
        recorder.attach(engine);
        recorder.frame(engine, 0.025);
        // Noted after the only frame call, so it is left to finish to write it.
        engine.system<Input>().noteTap("btnSaveTutor");
        recorder.finish(engine);
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    size_t frame = s.find(" frame 0.025\n"), click = s.find(" click btnSaveTutor\n");
    ASSERT_NE(frame, std::string::npos) << s;
    ASSERT_NE(click, std::string::npos) << s;
    EXPECT_LT(frame, click) << s;
}

}  // namespace
