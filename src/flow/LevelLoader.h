#pragma once
// A button's way to a scene by its name.

#include <string>

#include "platform/core/Component.h"

namespace bl {

class LevelLoader : public Component {
public:
    template <class T> static void describe(T& t) { t.method("LoadLevel", &LevelLoader::LoadLevel); }

    void LoadLevel(std::string levelName);
};

}  // namespace bl
