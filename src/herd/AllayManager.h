#pragma once
// Lives beside GameManager. Before the first frame it rebuilds the saved herd: the first MyAlly
// neutral animals become allies at the start point, and MyChildren young allies (at most the
// herd's ten) are made round it.
// While the player's health is at or below zero it brings the allies back to the start point.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec.h"

namespace bl {

class PlayerController;

class AllayManager : public Component {
public:
    static constexpr float kDeathSeconds = 1.3f;

    Ref<Transform> StartPos;
    // Resource path of the young-animal template.
    std::string hChild = "Herd/hChild";

    template <class T> static void describe(T& t) {
        t.field("StartPos", &AllayManager::StartPos).field("hChild", &AllayManager::hChild).namesTemplate();
    }

    void start() override;
    void update() override;

private:
    void rebuildHerd();
    static Vec3 youngPlace(int i);
    Routine death();

    std::vector<Ref<GameObject>> allys;
    Ref<PlayerController> pl;
};

}  // namespace bl
