/*
 * Asks the X server directly, through Xlib, about the window that SDL made. Each question first
 * gets the display and window handles from SDL and answers false when there are none or the window
 * is not on X11. Built without BIRDLANDS_X11, size and windowManagerRuns always answer false,
 * while onX11 still asks SDL.
 */
#include "platform/render/X11Geometry.h"

#include <SDL_syswm.h>

#if BIRDLANDS_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace bl {

namespace {

bool wmInfo(SDL_Window* window, SDL_SysWMinfo& info) {
    // SDL reads the version from the struct the caller passes in, so it must be filled before the
    // call.
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE;
}

}  // namespace

bool X11Geometry::onX11(SDL_Window* window) {
    SDL_SysWMinfo info;
    return wmInfo(window, info) && info.subsystem == SDL_SYSWM_X11;
}

#if BIRDLANDS_X11

bool X11Geometry::size(SDL_Window* window, int& width, int& height) {
    SDL_SysWMinfo info;
    if (!wmInfo(window, info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return width > 0 && height > 0;
}

// A compliant window manager names its check window on the root window's
// _NET_SUPPORTING_WM_CHECK, and that window names itself the same way.
bool X11Geometry::windowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!wmInfo(window, info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    // True means look up only: None comes back when nobody on this server has ever used the name,
    // so no manager can have announced itself.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    auto checkWindowOf = [&](Window w, Window& out) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        bool found = XGetWindowProperty(display, w, check, 0, 1, False, XA_WINDOW, &type, &format, &items, &after,
                                        &data) == Success &&
                     type == XA_WINDOW && format == 32 && items == 1 && data;
        // Xlib hands out format 32 items as longs, the width of Window, even where a long has 64
        // bits.
        if (found) out = *reinterpret_cast<Window*>(data);
        if (data) XFree(data);
        return found;
    };
    Window child = 0, self = 0;
    return checkWindowOf(DefaultRootWindow(display), child) && checkWindowOf(child, self) && self == child;
}

#else

bool X11Geometry::size(SDL_Window*, int&, int&) { return false; }
bool X11Geometry::windowManagerRuns(SDL_Window*) { return false; }

#endif

}  // namespace bl
