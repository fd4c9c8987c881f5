/*
 * Looks up its scene's build index on awake and steps on from it when asked.
 */
#include "flow/SceneSwaper.h"

#include "platform/core/ContentProvider.h"
#include "platform/core/Engine.h"

namespace bl {

void SceneSwaper::awake() {
    if (ContentProvider* content = engine().content()) curScene = content->buildIndexOf(engine().sceneName());
}

void SceneSwaper::NextScene() {
    ContentProvider* content = engine().content();
    if (!content) return;
    // In a build of three scenes, index 2 finds no name at 3 and goes to 0.
    int next = content->sceneNameAt(curScene + 1) ? curScene + 1 : 0;
    engine().loadScene(next);
}

}  // namespace bl
