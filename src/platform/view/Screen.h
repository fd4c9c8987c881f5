#pragma once
// The screen the game is shown on: its size in pixels and the density it reports (0 when it
// reports none). The window keeps it current; headless runs keep the size asked for.

#include "platform/core/EngineSystem.h"

namespace bl {

class Screen : public EngineSystem {
public:
    explicit Screen(Engine&) {}
    int width = 1280;
    int height = 720;
    float dpi = 0;
};

}  // namespace bl
