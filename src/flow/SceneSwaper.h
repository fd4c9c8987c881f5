#pragma once
// A button's way to the next scene of the build, round to the first after the last.

#include "platform/core/Component.h"

namespace bl {

class SceneSwaper : public Component {
public:
    template <class T> static void describe(T& t) {
        t.method("NextScene", &SceneSwaper::NextScene)
            .template property<int>("curScene", [](const SceneSwaper& s) { return s.curScene; });
    }

    void NextScene();
    void awake() override;

private:
    int curScene = 0;  // build index of the scene it was made in
};

}  // namespace bl
