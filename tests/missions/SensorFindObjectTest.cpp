/*
 * Feeds FindObject objects to the bird's front sensor and checks how far that moves a
 * TaskFindObject added to an object by hand. The first test relies on ready(), which builds the
 * scene and fills both gems and the task's own list.
 */
#include "missions/TaskFindObject.h"
#include "player/BirdFixture.h"

using namespace bl;
using namespace bl::test;

namespace {

struct SensorShowsGems : BirdFixture {
    TaskFindObject* find = nullptr;
    std::vector<GameObject*> gems;

    void ready() {
        build();
        frames(1);
        GameObject& holder = object("FindGems");
        find = &holder.addComponent<TaskFindObject>();
        for (const char* n : {"g0", "g1", "g2", "g3"}) {
            GameObject& g = object(n);
            g.setActive(false);
            gems.push_back(&g);
            find->objects.push_back(&g);
        }
    }
};

TEST_F(SensorShowsGems, OnlyTheSensorsFirstTwoFindsShowTheNextObject) {
    ready();
    // Three finds, yet index stops at 2: gems[1] is the last one shown and gems[2] stays hidden.
    for (int i = 0; i < 3; ++i) front->entered(object("found", "FindObject"));
    EXPECT_EQ(find->index, 2);
    EXPECT_TRUE(gems[1]->activeSelf());
    EXPECT_FALSE(gems[2]->activeSelf());
}

TEST_F(SensorShowsGems, WithoutAFindTaskInTheSceneAFindOnlyPays) {
    build();
    frames(1);
    const int before = gm->playerInfo.xpCurrency;
    front->entered(object("found", "FindObject"));
    EXPECT_EQ(gm->playerInfo.xpCurrency, before + 100);
}

}  // namespace
