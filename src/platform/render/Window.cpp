/*
 * Opens an SDL window with an OpenGL context, collects its events into one input state per frame
 * and switches fullscreen on and off. create() builds everything in order and returns null with a
 * message at the first failure that matters. After that pollEvents() is called for each frame's
 * input and swap() to show what was drawn. refreshSize() keeps the cached size and the size in
 * input_ equal, and runs after each step that may change it.
 */
#include "platform/render/Window.h"

#include "platform/render/Gl.h"

#include "platform/render/X11Geometry.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace bl {

namespace {

// Must run before the window is created, since SDL chooses the window's pixel format from these
// attributes.
void setContextAttributes() {
    // WebGL 2 is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Nothing draws with a stencil, and software GL keeps one in the depth buffer's words: every
    // depth write and depth clear then has to spare its bits.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

}  // namespace

// On an early return the half-built Window is destroyed, and its destructor undoes just the steps
// that succeeded.
std::unique_ptr<Window> Window::create(const WindowConfig& config, std::string& error) {
    auto w = std::make_unique<Window>(Token{});
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Set only after SDL_InitSubSystem succeeded, so the destructor's quit always matches an init.
    w->videoStarted_ = true;
    // Pads are optional: the game is playable without them.
    w->padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

    setContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, config.width, config.height, flags));
    if (!w->window_) {
        error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    // Creating the context also makes it current, which the version query and the swap interval
    // below depend on.
    w->context_.reset(SDL_GL_CreateContext(w->window_.get()));
    if (!w->context_) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
#ifndef __EMSCRIPTEN__
    // epoxy gives the version as major * 10 + minor, so 3.3 is 33 and a 3.2 context, 32, is
    // refused.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 core context: got version " + std::to_string(epoxy_gl_version());
        return nullptr;
    }
#endif
    // The result is ignored: a driver that refuses the interval does not keep the window from
    // opening.
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    w->fullscreen_ = config.fullscreen;
    // Makes width() and height() right before the first pollEvents().
    w->refreshSize();
#ifdef __EMSCRIPTEN__
    // A phone's browser says it takes touch before the first finger does: no key hints from the start.
    if (EM_ASM_INT({ return navigator.maxTouchPoints > 0 || 'ontouchstart' in window ? 1 : 0; })) {
        w->input_.touchScreen = true;
        w->input_.lastDevice = InputDevice::Touch;
    }
#endif
    return w;
}

// The context goes before its window, and both before SDL's video shuts down. They are reset by
// hand because members are destroyed only after this body, when video would already be gone.
Window::~Window() {
    context_.reset();
    window_.reset();
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::setEventListener(std::function<void(const SDL_Event&)> listener) {
    listener_ = std::move(listener);
}

// Drawable pixels per window unit on each axis: a 1600 pixel drawable in an 800 wide window gives
// 2. A window without a size gives 1, which avoids dividing by zero.
Vec2 Window::pixelsPerPoint() const {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_.get(), &pw, &ph);
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    if (ww <= 0 || wh <= 0) return {1, 1};
    return {float(pw) / float(ww), float(ph) / float(wh)};
}

void Window::refreshSize() {
    int w = 0, h = 0;
    drawableSize(w, h);
    width_ = w;
    height_ = h;
    // The flag is only raised here, never cleared, so the second call in pollEvents() cannot undo
    // a change the first one found.
    if (w != input_.width || h != input_.height) input_.resized = true;
    input_.width = w;
    input_.height = h;
}

// Returns a reference to the one input_ that the next call overwrites, so copy whatever must
// outlast the frame.
const DeviceInput& Window::pollEvents() {
    input_.beginFrame();
    refreshSize();
    Vec2 scale = pixelsPerPoint();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The listener sees each event before the collector does.
        if (listener_) listener_(event);
        collector_.handle(event, input_, scale);
    }
    // The events just handled may have resized the window, so the size is read again.
    refreshSize();
    collector_.pollGamepads(input_);
    return input_;
}

void Window::swap() { SDL_GL_SwapWindow(window_.get()); }

// fullscreen_ changes only when the switch worked, so a refused request can be made again. Leaving
// uses the same way as entering: covering_ tells a window stretched by coverDisplay() from one SDL
// made fullscreen.
void Window::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (!on) {
        if (covering_) uncoverDisplay();
        else if (SDL_SetWindowFullscreen(window_.get(), 0) == 0) fullscreen_ = false;
        refreshSize();
        return;
    }
    // With no window manager nobody would carry out SDL's request, and SDL would report the
    // screen's size for a window that kept its own.
    if (X11Geometry::onX11(window_.get()) && !X11Geometry::windowManagerRuns(window_.get())) {
        if (coverDisplay()) fullscreen_ = true;
    } else if (SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        fullscreen_ = true;
    }
    refreshSize();
}

// Imitates fullscreen with a borderless window the size of its display. If the display's bounds
// cannot be read it returns false with nothing changed.
bool Window::coverDisplay() {
    SDL_Window* w = window_.get();
    SDL_Rect display;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(w), &display) != 0) return false;
    // Position and size must be saved before the calls below change them, as uncoverDisplay()
    // restores from them.
    SDL_GetWindowPosition(w, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(w, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(w, SDL_FALSE);
    // The display's own origin matters with several screens: one to the right of a 1920 wide
    // screen may start at x = 1920.
    SDL_SetWindowPosition(w, display.x, display.y);
    SDL_SetWindowSize(w, display.w, display.h);
    covering_ = true;
    return true;
}

void Window::uncoverDisplay() {
    SDL_Window* w = window_.get();
    SDL_SetWindowSize(w, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(w, windowed_.x, windowed_.y);
    SDL_SetWindowBordered(w, SDL_TRUE);
    covering_ = false;
    fullscreen_ = false;
}

// X11Geometry is asked first, and SDL's figure is used only when that returns false.
void Window::drawableSize(int& w, int& h) const {
    if (X11Geometry::size(window_.get(), w, h)) return;
    SDL_GL_GetDrawableSize(window_.get(), &w, &h);
}

int Window::width() const { return width_; }

int Window::height() const { return height_; }

std::string Window::videoDriver() const {
    // SDL returns null while no video driver is running, and a std::string must not be built from
    // null.
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

std::string Window::glRenderer() const {
    // Needs a current GL context; without one the name may be null, which becomes an empty string.
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace bl
