#pragma once
// The game in a window: reads the keyboard, mouse, touch and gamepad into the engine, draws the
// scene and the HUD, plays the sounds and keeps the frame rate. With no display it renders on
// SDL's offscreen driver, so windowed runs work on a machine without a screen too.
//
// Devices: WASD, the arrow keys and the left stick drive the "Horizontal" and "Vertical" axes;
// pointers drag the on-screen joystick and tap buttons; the keys and pad buttons of the content
// folder's keys.json tap the buttons of those names; Escape taps the pause button when one is
// shown; F11 switches fullscreen. On a screen to choose on (the world still, or no on-screen
// joystick clear of it) the D-pad, the stick and the arrow keys move a focus over the buttons,
// and A (Enter, once the arrows moved it) clicks it; a pad pulled out pauses. The player's
// Settings apply at once: keys, volume, picture quality, full screen.

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/app/Frontend.h"
#include "platform/input/DeviceInput.h"
#include "platform/render/FrameLimiter.h"
#include "platform/render/FrameMeter.h"
#include "platform/ui/ColorPickerDrag.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/JoystickDrag.h"
#include "platform/ui/KeyBindings.h"

namespace bl {

class Hud;
class HudDrawer;
class HudGui;
class Renderer;
class SceneDrawer;
class SoundDevice;
class Settings;
class VirtualPad;
class Window;

class GameWindow : public Frontend {
public:
    // A frame never advances the game by more than this, however long it really took.
    static constexpr float kMaxFrameTime = 0.1f;

    GameWindow();
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Throws ContentError for a broken keys.json.
    bool open(const RunOptions& options) override;
    bool beginFrame(Engine& engine) override;
    float endFrame(Engine& engine) override;
    bool saveScreenshot(const std::string& file) override;
    void sceneChanged(Engine& engine) override;

    // The report's "render" section: frame times and draw calls; null while no window is open.
    nlohmann::json report() const;
    const KeyBindings& keys() const { return keys_; }
    Window* window() const { return window_.get(); }
    SoundDevice* sound() const { return sound_.get(); }

private:
    using Clock = std::chrono::steady_clock;

    void connectAudio(Engine& engine);
    void applyAxes(Engine& engine, const DeviceInput& input);
    // `enterTaken`: Enter went to the focus this frame.
    void tapBoundButtons(Engine& engine, const DeviceInput& input, bool enterTaken);
    // On a screen to choose on the arrow keys move the focus as the D-pad does, and once they
    // have, Enter clicks it; true when Enter went to the focus.
    bool steerFocusByKeys(Engine& engine, const DeviceInput& input);
    void applyScriptedPad(Engine& engine);
    // The player's settings, once each time they change: keys, sound, picture, full screen.
    void applySettings(Engine& engine);
    void applyVolume();
    // While the settings wait for a key: the first one pressed is it, Escape gives up.
    void takeNewKey(Settings& settings, const DeviceInput& input);
    void useGamepad(Engine& engine, const DeviceInput& input);
    void pressPad(Engine& engine, GamepadButton button, Vec2 screen);
    void moveFocus(Engine& engine, FocusNavigator::Direction direction, Vec2 screen);
    void steerFocusByStick(Engine& engine, const DeviceInput& input, Vec2 screen);
    void drawFrame(Engine& engine, const DeviceInput& input, bool interactive);

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Hud> hud_;
    std::unique_ptr<SoundDevice> sound_;
    std::unique_ptr<SceneDrawer> scene_;
    std::unique_ptr<HudDrawer> hudDrawer_;
    std::unique_ptr<HudGui> gui_;
    std::optional<FrameLimiter> limiter_;
    KeyBindings defaultKeys_;  // keys.json's
    KeyBindings keys_;         // with the player's changes
    uint64_t settingsVersion_ = 0;
    float listenerVolume_ = 1;  // the scene's, before the player's volume
    float playerVolume_ = 1;
    FocusNavigator focus_;
    std::vector<std::string> preferredFocus_;  // where the focus goes first on a screen
    std::unique_ptr<VirtualPad> scriptedPad_;
    bool shownFocus_ = false;  // the last frame drew the focus
    bool keyFocus_ = false;    // the arrow keys moved the focus, and no pointer has been used since
    int stickDirection_ = -1;  // the way the stick leans for the focus, -1 when upright
    Clock::time_point stickRepeat_;
    JoystickDrag joysticks_;
    ColorPickerDrag pickers_;
    FrameMeter meter_;
    Engine* engine_ = nullptr;
    Engine* audioEngine_ = nullptr;
    Clock::time_point frameStart_;
};

}  // namespace bl
