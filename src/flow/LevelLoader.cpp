/*
 * Passes the scene name it is given to the engine's loader unchanged.
 */
#include "flow/LevelLoader.h"

#include "platform/core/Engine.h"

namespace bl {

void LevelLoader::LoadLevel(std::string levelName) { engine().loadScene(levelName); }

}  // namespace bl
