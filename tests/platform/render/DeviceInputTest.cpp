/*
 * Pins down how raw key and finger events turn into the input state of one frame: which key a name
 * or scancode means, held against pressed, press counts and finger ids. Events gather in a
 * DeviceInput between two beginFrame calls. beginFrame then drops what belongs to a single frame,
 * such as presses and lifted fingers, while held keys stay held.
 */
#include <gtest/gtest.h>

#include "platform/input/DeviceInput.h"
#include "platform/render/InputCollector.h"

namespace bl {
namespace {

TEST(DeviceInput, KeyNamesReadBackToTheirKeysWithoutCase) {
    for (int i = 1; i < kKeyCount; ++i) {
        Key k = static_cast<Key>(i);
        EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
    }
    EXPECT_EQ(keyFromName("space"), Key::Space);
    EXPECT_EQ(keyFromName("LEFT"), Key::Left);
    EXPECT_EQ(keyFromName("Joystick1Button0"), Key::Unknown);
    EXPECT_EQ(keyFromName(""), Key::Unknown);
}

TEST(DeviceInput, ScancodesMapOntoTheGamesKeys) {
    EXPECT_EQ(InputCollector::keyFromScancode(SDL_SCANCODE_W), Key::W);
    EXPECT_EQ(InputCollector::keyFromScancode(SDL_SCANCODE_0), Key::Num0);
    EXPECT_EQ(InputCollector::keyFromScancode(SDL_SCANCODE_9), Key::Num9);
    EXPECT_EQ(InputCollector::keyFromScancode(SDL_SCANCODE_F12), Key::F12);
    // Several physical keys can share one game key, and a scancode without a game key gives
    // Unknown.
    EXPECT_EQ(InputCollector::keyFromScancode(SDL_SCANCODE_KP_ENTER), Key::Enter);
    EXPECT_EQ(InputCollector::keyFromScancode(SDL_SCANCODE_AC_BACK), Key::Escape) << "a phone's back key";
    EXPECT_EQ(InputCollector::keyFromScancode(SDL_SCANCODE_PRINTSCREEN), Key::Unknown);
}

TEST(DeviceInput, AHeldKeyIsPressedOnlyOnce) {
    DeviceInput in;
    in.keyDown(Key::F);
    in.keyDown(Key::F);
    EXPECT_TRUE(in.pressed(Key::F));
    // The new frame clears pressed but not held, so the repeat that follows finds the key already
    // down and adds no press.
    in.beginFrame();
    in.keyDown(Key::F);  // a key repeat
    EXPECT_FALSE(in.pressed(Key::F));
    EXPECT_TRUE(in.held(Key::F));
}

TEST(DeviceInput, EachPressWithinOneFrameIsCountedAndRepeatsAreNot) {
    DeviceInput in;
    EXPECT_EQ(in.presses(Key::Enter), 0);
    in.keyDown(Key::Enter);
    in.keyUp(Key::Enter);
    // The release before it makes this a second press. The count also outlives the last keyUp, so
    // a tap that begins and ends within one frame is not lost.
    in.keyDown(Key::Enter);
    in.keyDown(Key::Enter);  // a key repeat of the second press
    in.keyUp(Key::Enter);
    EXPECT_EQ(in.presses(Key::Enter), 2);
    EXPECT_TRUE(in.pressed(Key::Enter));
    EXPECT_EQ(in.presses(Key::Escape), 0);
    in.beginFrame();
    EXPECT_EQ(in.presses(Key::Enter), 0);
    in.keyDown(Key::Escape);
    in.releaseAll();  // focus lost
    // releaseAll has let go of Escape, so this is a fresh press although no keyUp came, and the
    // frame's count goes from 1 to 2.
    in.keyDown(Key::Escape);
    EXPECT_EQ(in.presses(Key::Escape), 2);
    in.beginFrame();
    in.keyDown(Key::Escape);  // held since the last frame: no new press
    EXPECT_EQ(in.presses(Key::Escape), 0);
    EXPECT_FALSE(in.pressed(Key::Escape));
}

TEST(DeviceInput, ALiftedFingerFreesItsIdForTheNextTouch) {
    DeviceInput in;
    in.pointerDown(in.freeFingerId(), {1, 1});
    in.pointerDown(in.freeFingerId(), {2, 2});
    // The two fingers hold ids 1 and 2. Id 1 comes free only at the next beginFrame, so a new
    // touch cannot be mixed up with the lifted one in the same frame.
    in.pointerUp(1, {1, 1});
    EXPECT_EQ(in.freeFingerId(), 3) << "still listed as released this frame";
    in.beginFrame();
    EXPECT_EQ(in.freeFingerId(), 1);
}

}  // namespace
}  // namespace bl
