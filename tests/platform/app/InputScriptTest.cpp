// Frame lines of recordings: a frame's commands end at its frame line, so frames of equal time (a
// window in the background) replay one by one; bad frame lines are refused naming the line.

#include <gtest/gtest.h>

#include "platform/app/InputScript.h"
#include "platform/app/RunOptions.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

using namespace bl;

TEST(InputScriptSteps, EachFrameTakesItsOwnStepAndTheCommandsBeforeIt) {
    InputScript script = InputScript::parse("# recorded\n"
                                            "0 axis Vertical 1\n"
                                            "0 frame 0.03125\n"
                                            "0.03125 frame 0\n"
                                            "0.03125 axis Vertical -0.5\n"
                                            "0.03125 frame 0.0625\n",
                                            "rec.input");
    // Only the three frame lines count as steps; the axis lines and the comment do not.
    EXPECT_EQ(script.steps(), 3);
    Engine engine;
    auto& input = engine.system<Input>();
    struct Frame { double step; float vertical; };
    // The second frame still expects 1: the -0.5 line has the same time, 0.03125, but stands after
    // that frame's line, so it belongs to the third. The steps are powers of two or zero, so they
    // can be compared exactly.
    const Frame frames[] = {{0.03125, 1}, {0, 1}, {0.0625, -0.5f}};
    for (const Frame& f : frames) {
        // The order is apply, then step, then tick: apply carries out the commands up to the next
        // frame line and makes that line's step available.
        script.apply(engine);
        ASSERT_TRUE(script.step());
        EXPECT_EQ(*script.step(), f.step);
        EXPECT_EQ(input.axis("Vertical"), f.vertical) << "the axis after the zero frame waits for its own frame";
        engine.tick(*script.step());
    }
    script.apply(engine);
    EXPECT_FALSE(script.step()) << "past the last step";
}

TEST(InputScriptSteps, ABadStepNamesItsLine) {
    // In turn: no step, a negative one, one too large, one that is not a number, and one value too
    // many.
    for (const char* line : {"0 frame", "0 frame -0.1", "0 frame 2", "0 frame x", "0 frame 0.1 0.2"}) {
        try {
            InputScript::parse(std::string("0 axis Vertical 1\n") + line + "\n", "rec.input");
            ADD_FAILURE() << line;
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find("rec.input:2:"), std::string::npos) << e.what();
        }
    }
}

TEST(InputScriptPad, PadLinesNameAControlAndAValueAndBadOnesNameTheirLine) {
    InputScript ok = InputScript::parse("0 pad plugged 1\n0.5 pad A 1\n0.5 pad RB 0\n1 pad LeftY -2\n1 pad LT 0.7\n", "pad.input");
    ASSERT_EQ(ok.commands().size(), 5u);
    EXPECT_EQ(ok.commands()[0].kind, InputScript::Command::Kind::Pad);
    EXPECT_EQ(ok.commands()[3].name, "LeftY");
    EXPECT_EQ(ok.commands()[3].x, -1) << "held within -1 to 1";
    // Covers a missing or unknown control, a missing value, text and nan as values, and a value
    // too many.
    for (const char* line : {"0 pad", "0 pad Jump 1", "0 pad A", "0 pad A x", "0 pad A nan", "0 pad A 1 2", "0 pad plugged"}) {
        try {
            InputScript::parse(std::string("0 pad A 0\n") + line + "\n", "pad.input");
            ADD_FAILURE() << line;
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find("pad.input:2:"), std::string::npos) << e.what();
        }
    }
}
