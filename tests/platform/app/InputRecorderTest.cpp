#include "platform/app/InputRecorder.h"

#include <gtest/gtest.h>

#include "platform/app/RunOptions.h"
#include "platform/core/Engine.h"

using namespace bl;

namespace {

TEST(InputRecorder, AWriteThatFailsIsKeptAsTheRecordingsErrorAndTheFramesGoOn) {
    RunOptions options;
    InputRecorder recorder("/dev/full", options);
    Engine engine;
    recorder.attach(engine);
    recorder.frame(engine, 1.0 / 40);
    EXPECT_EQ(recorder.error(), "/dev/full: cannot write the recording (No space left on device)");
}

}  // namespace
