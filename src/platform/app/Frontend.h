#pragma once
// A window the runner drives: it reads the devices, draws the scene and keeps the pace. The
// runner without one is headless.

#include <string>

namespace bl {

class Engine;
struct RunOptions;

class Frontend {
public:
    virtual ~Frontend() = default;
    // Opens the window; false (with a message on stderr) when it cannot.
    virtual bool open(const RunOptions& options) = 0;
    // Reads devices into the engine before a frame; false when the player closed the game.
    virtual bool beginFrame(Engine& engine) = 0;
    // Draws the frame and waits to keep the engine's target frame rate; returns the real time
    // the next frame should advance by.
    virtual float endFrame(Engine& engine) = 0;
    virtual bool saveScreenshot(const std::string& file) = 0;
    // A new scene was loaded: drop what was made for the old one.
    virtual void sceneChanged(Engine&) {}
};

}  // namespace bl
