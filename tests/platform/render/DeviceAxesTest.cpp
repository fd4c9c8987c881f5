/*
 * Checks how held keys and a gamepad stick become the two movement axes, how key bindings change
 * which keys do so, that key names read back, and how frame timings are averaged and ranked. The
 * axis tests fill a DeviceInput by hand and pass it straight to DeviceAxes::read, so no window or
 * SDL event is involved. The meter tests add times in seconds and read the results in
 * milliseconds.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/DeviceAxes.h"
#include "platform/render/FrameMeter.h"
#include "platform/ui/KeyBindings.h"

namespace bl {
namespace {

TEST(DeviceAxes, WasdAndTheArrowsPushTheAxesFullyAndOppositeKeysCancel) {
    struct Case {
        std::vector<Key> held;
        Vec2 axes;
    };
    // Two keys for one direction do not add up: D with Right gives 1, not 2. Opposites cancel
    // across the two key sets too, so W with Down gives 0.
    const Case cases[] = {
        {{}, {0, 0}},
        {{Key::W}, {0, 1}},
        {{Key::Up}, {0, 1}},
        {{Key::S}, {0, -1}},
        {{Key::A, Key::Down}, {-1, -1}},
        {{Key::D, Key::Right}, {1, 0}},
        {{Key::A, Key::D}, {0, 0}},
        {{Key::W, Key::Down}, {0, 0}},
    };
    for (const Case& c : cases) {
        DeviceInput in;
        for (Key k : c.held) in.keyDown(k);
        EXPECT_EQ(DeviceAxes::read(in), c.axes) << c.held.size();
    }
}

TEST(DeviceAxes, TheStickWinsOnAnAxisWhereItLeansFurtherThanTheKeys) {
    DeviceInput in;
    in.gamepad.connected = true;
    in.gamepad.leftStick = {0.4f, -0.3f};
    EXPECT_EQ(DeviceAxes::read(in), (Vec2{0.4f, -0.3f}));
    // The axes are decided one by one: on y the key's 1 outweighs the stick's 0.3, while on x no
    // key is held and the stick's 0.4 stays.
    in.keyDown(Key::W);
    EXPECT_EQ(DeviceAxes::read(in), (Vec2{0.4f, 1}));
    in.gamepad.connected = false;  // a stale value of an unplugged pad counts for nothing
    EXPECT_EQ(DeviceAxes::read(in), (Vec2{0, 1}));
}

TEST(DeviceAxes, BoundMovementKeysReplaceTheDefaultsOfTheirDirectionOnly) {
    // Naming a key for a direction drops both of its defaults, so Up has to be listed again to
    // survive and W is lost. A direction takes one key or a list of them.
    KeyBindings keys = KeyBindings::parse(R"({"Vertical+": ["I", "Up"], "Horizontal-": "J", "btnFly": "F"})", "keys.json");
    struct Case {
        Key held;
        Vec2 axes;
    };
    const Case cases[] = {
        {Key::I, {0, 1}}, {Key::Up, {0, 1}}, {Key::W, {0, 0}},   // forward moved from W to I
        {Key::J, {-1, 0}}, {Key::A, {0, 0}}, {Key::Left, {0, 0}}, // left is J alone
        {Key::S, {0, -1}}, {Key::D, {1, 0}},                     // the others keep their defaults
    };
    for (const Case& c : cases) {
        DeviceInput in;
        in.keyDown(c.held);
        EXPECT_EQ(DeviceAxes::read(in, &keys), c.axes) << keyName(c.held);
    }
    Engine engine;
    EXPECT_EQ(keys.tap(engine, Key::I), "") << "a movement key taps no button";
}

TEST(KeyBindingsNames, EveryKeyNameTheDeviceLayerWritesReadsBack) {
    // The cast walks the key values from 1 up, so a new key without a readable name or a hint text
    // fails here.
    for (int i = 1; i < kKeyCount; ++i) {
        Key k = static_cast<Key>(i);
        EXPECT_EQ(KeyBindings::keyNamed(keyName(k)), k) << keyName(k);
        EXPECT_FALSE(KeyBindings::hintText(k).empty()) << keyName(k);
    }
}

TEST(FrameMeter, AveragesFramesBusyTimeAndDrawCalls) {
    FrameMeter m;
    // A meter without frames reports 0 instead of dividing by a count of zero.
    EXPECT_EQ(m.report()["frameMs"], 0.0);
    // Frames of 25 and 27 ms average 26, busy times of 5 and 7 ms average 6, and 10 and 14 draw
    // calls average 12.
    m.add(0.025, 0.005, {10, 100, 2000});
    m.add(0.027, 0.007, {14, 120, 3000});
    nlohmann::json r = m.report();
    EXPECT_EQ(r["frames"], 2);
    EXPECT_DOUBLE_EQ(r["frameMs"].get<double>(), 26.0);
    EXPECT_DOUBLE_EQ(r["busyMs"].get<double>(), 6.0);
    EXPECT_DOUBLE_EQ(r["drawCalls"].get<double>(), 12.0);
    EXPECT_DOUBLE_EQ(r["triangles"].get<double>(), 2500.0);
}

TEST(FrameMeter, TheSlowestTwentiethOfTheFramesSetsTheBusyTimeThatHolds) {
    struct Case {
        int fast, slow;
        double p95;
    };
    // 5 ms frames with a few of 30 ms: those count once they are more than one in twenty.
    const Case cases[] = {{0, 0, 0.0}, {100, 0, 5.0}, {95, 5, 5.0}, {94, 6, 30.0}, {1, 1, 30.0}, {0, 3, 30.0}};
    for (const Case& c : cases) {
        FrameMeter m;
        // The slow frames go in first, so 94 fast with 6 slow must give 30 even though the last
        // frames added were all fast.
        for (int i = 0; i < c.slow; ++i) m.add(0.03, 0.03, {});
        for (int i = 0; i < c.fast; ++i) m.add(0.025, 0.005, {});
        EXPECT_DOUBLE_EQ(m.report()["busyP95Ms"].get<double>(), c.p95) << c.fast << " fast, " << c.slow << " slow";
    }
    FrameMeter stalled;
    stalled.add(5.0, 5.0, {});
    EXPECT_DOUBLE_EQ(stalled.busyP95Ms(), 999.9) << "a stall longer than a second counts as the longest step";
}

}  // namespace
}  // namespace bl
