#pragma once
// The screen the game is shown on: its size in pixels, the density it reports (0 when it
// reports none), its pixels per CSS pixel (a browser's device pixel ratio; 1 on a desktop) and
// whether it is a touch screen (it says so, or a finger touched it). The window keeps it current;
// headless runs keep the size asked for.

#include "platform/core/EngineSystem.h"

namespace bl {

class Screen : public EngineSystem {
public:
    explicit Screen(Engine&) {}
    int width = 1280;
    int height = 720;
    float dpi = 0;
    float pixelsPerPoint = 1;
    bool touch = false;
};

}  // namespace bl
