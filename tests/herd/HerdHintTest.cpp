#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/GameSetup.h"
#include "herd/neutralToAlly.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Widgets.h"

using namespace bl;

namespace {

int hintsShown(const Engine& engine) {
    int n = 0;
    for (GameObject* o : engine.allObjects())
        if (o->name().starts_with("allyConvas") && o->activeInHierarchy() && !o->isBeingRemoved()) ++n;
    return n;
}

// A new player's first level: the bird starts among the horses with no herd point, under the
// first tutorial panel. The hint panel would lie over the tutorial's text, so it waits for the
// animals the bird meets once the panel is closed.
TEST(HerdHint, TheNoHerdPointPanelKeepsOffTheFirstTutorialPanel) {
    Runner runner;
    Engine engine;
    registerGame(runner);
    engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
    engine.loadSceneNow("game");
    for (int i = 0; i < 40; ++i) engine.tick(1.0 / 40);
    GameObject* tutorial = engine.find("screenTutor");
    ASSERT_TRUE(tutorial && tutorial->activeInHierarchy());
    GameObject* label = engine.find("herdHint");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getComponent<Text>()->text, "Increase your herd points to recruit new bear") << "the bird met an animal it cannot recruit";
    EXPECT_EQ(hintsShown(engine), 0);

    tutorial->setActive(false);
    auto* sensor = engine.findObjectOfType<neutralToAlly>();
    GameObject* horse = engine.findWithTag("neutral");
    ASSERT_TRUE(sensor && horse && horse->getComponent<Collider>());
    sensor->onTriggerEnter(*horse->getComponent<Collider>());
    engine.tick(1.0 / 40);
    EXPECT_EQ(hintsShown(engine), 0) << "no panel until the player asks";
    GameObject* recruit = engine.find("btnGetAlly");
    ASSERT_TRUE(recruit && recruit->activeInHierarchy()) << "RECRUIT shows beside the animal";
    sensor->GetOverHere();
    engine.tick(1.0 / 40);
    EXPECT_GE(hintsShown(engine), 1) << "a press with no herd point says why";
}

// The first level starts among the horses: for a minute of standing still no panel opens.
TEST(HerdHint, NoPanelOpensUnaskedAtTheStartOfTheFirstLevel) {
    Runner runner;
    Engine engine;
    registerGame(runner);
    engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
    engine.system<SaveKeeper>().values().setInt("tutor", 1);
    engine.loadSceneNow("game");
    int most = 0;
    for (int i = 0; i < 40 * 60; ++i) {
        engine.tick(1.0 / 40);
        most = std::max(most, hintsShown(engine));
    }
    EXPECT_EQ(most, 0);
}

}  // namespace
