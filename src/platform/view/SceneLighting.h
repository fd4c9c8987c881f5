#pragma once
// Reads a scene's "environment" block (sky, sun, ambient light, fog, exposure) into the
// renderer's Lighting. Keys are listed in docs/content.md; a key left out keeps its default.

#include <nlohmann/json.hpp>
#include <string>

#include "platform/view/RenderTypes.h"

namespace bl {

class SceneLighting {
public:
    // Throws ContentError naming `file` and the key for an unknown key or a value of the wrong
    // kind. A null block gives the defaults.
    static Lighting fromJson(const nlohmann::json& block, const std::string& file);
};

}  // namespace bl
