#pragma once
// The game in a window: reads the keyboard, mouse, touch and gamepad into the engine, draws the
// scene and the HUD, plays the sounds and keeps the frame rate. With no display it renders on
// SDL's offscreen driver, so windowed runs work on a machine without a screen too.
//
// Devices: WASD, the arrow keys and the left stick drive the "Horizontal" and "Vertical" axes;
// pointers drag the on-screen joystick and tap buttons; the keys of the content folder's
// keys.json tap the buttons of those names; Escape taps the pause button when one is shown;
// F11 switches fullscreen.

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/app/Frontend.h"
#include "platform/render/FrameLimiter.h"
#include "platform/render/FrameMeter.h"
#include "platform/view/ColorPickerDrag.h"
#include "platform/view/JoystickDrag.h"
#include "platform/view/KeyBindings.h"

namespace bl {

class Hud;
class HudDrawer;
class HudGui;
class Renderer;
class SceneDrawer;
class SoundDevice;
class Window;
struct DeviceInput;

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
    void tapBoundButtons(Engine& engine, const DeviceInput& input);
    void drawFrame(Engine& engine, const DeviceInput& input, bool interactive);

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Hud> hud_;
    std::unique_ptr<SoundDevice> sound_;
    std::unique_ptr<SceneDrawer> scene_;
    std::unique_ptr<HudDrawer> hudDrawer_;
    std::unique_ptr<HudGui> gui_;
    std::optional<FrameLimiter> limiter_;
    KeyBindings keys_;
    JoystickDrag joysticks_;
    ColorPickerDrag pickers_;
    FrameMeter meter_;
    Engine* engine_ = nullptr;
    Engine* audioEngine_ = nullptr;
    Clock::time_point frameStart_;
};

}  // namespace bl
