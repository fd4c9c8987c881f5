#pragma once
// The game window with its OpenGL 3.3 core context, and the place where device events are read.
// With no DISPLAY SDL falls back to its offscreen (EGL) driver, so the same code draws in tests.

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/input/DeviceInput.h"
#include "platform/render/InputCollector.h"

namespace bl {

struct WindowConfig {
    std::string title = "Birdlands";
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = false;
};

class Window {
    struct Token {
        explicit Token() = default;
    };

public:
    // Null, with the reason in `error`, when SDL or the GL context cannot be set up.
    static std::unique_ptr<Window> create(const WindowConfig& config, std::string& error);
    explicit Window(Token) {}
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads every pending event into the input record (its per-frame edges start afresh).
    const DeviceInput& pollEvents();
    const DeviceInput& input() const { return input_; }
    // Hands every SDL event to `listener` too, before the window looks at it.
    void setEventListener(std::function<void(const SDL_Event&)> listener);
    void swap();

    // Full screen as the window system allows: SDL's own where a window manager carries it
    // out, else (X11 with no window manager) a borderless window over the whole display. If
    // neither can be had the window stays as it was.
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    // Drawable size in pixels (larger than the window size on HiDPI screens); on X11 the size
    // the server gives the window, whatever SDL believes.
    int width() const;
    int height() const;
    std::string videoDriver() const;
    std::string glRenderer() const;

    // Drawable pixels per window point (a browser's CSS pixel; 2 on a doubled desktop screen).
    Vec2 pixelsPerPoint() const;
    SDL_Window* sdlWindow() const { return window_.get(); }
    SDL_GLContext glContext() const { return context_.get(); }

private:
    struct WindowCloser {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct ContextCloser {
        void operator()(void* c) const { SDL_GL_DeleteContext(c); }
    };

    void refreshSize();
    void drawableSize(int& w, int& h) const;
    bool coverDisplay();
    void uncoverDisplay();

    bool videoStarted_ = false;
    bool padsStarted_ = false;
    std::unique_ptr<SDL_Window, WindowCloser> window_;
    std::unique_ptr<void, ContextCloser> context_;
    bool fullscreen_ = false;
    bool covering_ = false;        // full screen made by hand: borderless over the display
    SDL_Rect windowed_{0, 0, 0, 0};  // where the window was before that
    int width_ = 0, height_ = 0;   // the drawable size read at the last refresh
    InputCollector collector_;
    DeviceInput input_;
    std::function<void(const SDL_Event&)> listener_;
};

}  // namespace bl
