/*
 * Pushes made-up SDL events into the queue and checks what Window::pollEvents turns them into.
 * Each poll stands for one game frame: it takes in the waiting events and updates one DeviceInput,
 * so the reference from the first poll shows the state after later ones too. Pressed and released
 * hold for a single frame, while held and down last until let go. The gamepad test attaches a
 * virtual pad to SDL instead of pushing events.
 */
#include <gtest/gtest.h>

#include "SkipOrFail.h"
#include "GlTestWindow.h"
#include "platform/render/Window.h"

namespace bl {
namespace {

class WindowTest : public test::GlWindowTest {
protected:
    // SDL_PushEvent copies the event, so a local one will do. It returns 1 when queued, 0 when a
    // filter dropped it and a negative number on error. A failed assertion here leaves only this
    // helper, and the test goes on.
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.windowID = SDL_GetWindowID(window_->sdlWindow());
        push(e);
    }
    void mouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(window_->sdlWindow());
        push(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse, which
    // comes in window coordinates.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
};

TEST_F(WindowTest, AKeyIsPressedInItsFirstFrameHeldAfterwardsAndReleasedWhenLetGo) {
    key(SDL_KEYDOWN, SDL_SCANCODE_W);
    const DeviceInput& in = window_->pollEvents();
    EXPECT_TRUE(in.pressed(Key::W));
    EXPECT_TRUE(in.held(Key::W));

    // No new event is waiting, so this poll only moves on a frame: pressed must clear while held
    // stays.
    window_->pollEvents();
    EXPECT_FALSE(in.pressed(Key::W));
    EXPECT_TRUE(in.held(Key::W));

    key(SDL_KEYUP, SDL_SCANCODE_W);
    window_->pollEvents();
    EXPECT_TRUE(in.released(Key::W));
    EXPECT_FALSE(in.held(Key::W));
}

TEST_F(WindowTest, TheMouseIsPointerZeroInPixels) {
    mouseButton(SDL_MOUSEBUTTONDOWN, 40, 50);
    const DeviceInput& in = window_->pollEvents();
    const Pointer* mouse = in.pointer(0);
    ASSERT_NE(mouse, nullptr);
    EXPECT_TRUE(mouse->pressed);
    EXPECT_TRUE(mouse->down);
    EXPECT_EQ(mouse->position, (Vec2{40, 50}));

    mouseButton(SDL_MOUSEBUTTONUP, 41, 52);
    window_->pollEvents();
    // The pointer is looked up again after each poll instead of reusing the earlier address, since
    // polling may change the list.
    EXPECT_TRUE(in.pointer(0)->released);
    window_->pollEvents();
    EXPECT_NE(in.pointer(0), nullptr) << "the mouse stays listed while up";
}

TEST_F(WindowTest, FingersGetTheirOwnPointersThatLeaveAfterTheyAreLifted) {
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f);
    const DeviceInput& in = window_->pollEvents();
    // Id 0 belongs to the mouse, so fingers are numbered from 1 in the order they touch, whatever
    // ids SDL gives them (77 and 78 here).
    const Pointer* first = in.pointer(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->pressed);
    EXPECT_EQ(first->position, (Vec2{0.5f * width(), 0.25f * height()}));
    ASSERT_NE(in.pointer(2), nullptr);
    // A touching finger takes precedence over the mouse, which stays listed but is not pressed.
    EXPECT_EQ(in.primaryPointer()->id, 1);

    finger(SDL_FINGERUP, 77, 0.5f, 0.3f);
    window_->pollEvents();
    ASSERT_NE(in.pointer(1), nullptr);
    EXPECT_TRUE(in.pointer(1)->released);
    // A lifted finger stays listed for one frame so that its release can be seen, and leaves on
    // the next poll. The other finger keeps id 2 and is not renumbered.
    window_->pollEvents();
    EXPECT_EQ(in.pointer(1), nullptr);
    EXPECT_NE(in.pointer(2), nullptr);
}

// The key-up may go to another window once focus is lost, which would leave the key held for good.
// The window has to release it itself, and reports that as a normal release.
TEST_F(WindowTest, LosingFocusLetsGoOfHeldKeys) {
    key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    window_->pollEvents();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(window_->sdlWindow());
    push(e);
    const DeviceInput& in = window_->pollEvents();
    EXPECT_TRUE(in.focusLost);
    EXPECT_FALSE(in.held(Key::Space));
    EXPECT_TRUE(in.released(Key::Space));
}

TEST_F(WindowTest, AQuitEventAsksTheGameToQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    EXPECT_TRUE(window_->pollEvents().quitRequested);
}

TEST_F(WindowTest, APadPluggedInDrivesTheStickAndButtonsUntilItIsUnplugged) {
    // SDL drops pad changes while no window has focus, and an offscreen window never has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Returns a device index, or a negative number where this SDL cannot make virtual pads.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) SKIP_OR_FAIL_FOR_MISSING("no virtual pads in this SDL: " << SDL_GetError());
    // Lets the window see the new device and open it. SDL_JoystickFromInstanceID below finds only
    // joysticks that are already open, so without this poll it returns null.
    window_->pollEvents();
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr) << "the window opened the pad when it was plugged in";
    // Fully right and fully up, as SDL counts y downwards. The raw vector (1, 1) has length 1.41
    // and is cut to length 1, which leaves 0.707 on each axis.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    // Values set on a virtual pad take effect only when SDL updates its joysticks.
    SDL_JoystickUpdate();
    const DeviceInput& in = window_->pollEvents();
    EXPECT_TRUE(in.gamepad.connected);
    EXPECT_NEAR(in.gamepad.leftStick.x, 0.707f, 0.01f);
    EXPECT_NEAR(in.gamepad.leftStick.y, 0.707f, 0.01f) << "pushing the stick away is +y";
    EXPECT_TRUE(in.gamepad.isHeld(GamepadButton::A));
    EXPECT_TRUE(in.gamepad.wasPressed(GamepadButton::A));

    SDL_JoystickDetachVirtual(index);
    // The poll after unplugging must also reset the stick, or the last push would keep steering
    // the game.
    window_->pollEvents();
    EXPECT_FALSE(in.gamepad.connected);
    EXPECT_EQ(in.gamepad.leftStick, Vec2{});
    // Hints apply to the whole process, so this one is put back for the tests that follow.
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

}  // namespace
}  // namespace bl
