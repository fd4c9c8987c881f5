#pragma once
// What the X server itself says about the game's window. SDL takes a fullscreen or resize
// request as done when it sends it, but with no window manager running nobody carries out a
// fullscreen request: SDL then reports the screen's size for a window that kept its own. Off
// X11 (or built without it) every answer is "unknown".

#include <SDL.h>

namespace bl {

class X11Geometry {
public:
    // The window's size as the X server has it; false when that cannot be told.
    static bool size(SDL_Window* window, int& width, int& height);
    // Whether a window manager runs on the window's display (one that honours fullscreen
    // requests); false also when that cannot be told.
    static bool windowManagerRuns(SDL_Window* window);
    // Whether the window is on an X11 display at all.
    static bool onX11(SDL_Window* window);
};

}  // namespace bl
