// Every component class the game registers can be copied from a live object: a copy carries
// what content can set and skips what it cannot (read-only properties).
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"

using namespace bl;

namespace {

TEST(LiveCopy, EveryRegisteredComponentCopiesFromALiveObject) {
    Runner runner;
    registerGame(runner);
    const ComponentRegistry& registry = runner.registry();
    for (const std::string& name : registry.names()) {
        SCOPED_TRACE(name);
        const ComponentClass* cls = registry.find(name);
        Engine engine;
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, registry));
        GameObject& o = engine.createObject("Thing");
        o.attach(cls->make());
        engine.tick(1.0 / 40);
        GameObject* copy = nullptr;
        ASSERT_NO_THROW(copy = engine.instantiate(o, {1, 0, 0}, {}));
        ASSERT_TRUE(copy);
        bool made = false;
        for (const auto& c : copy->components()) made = made || registry.classOf(*c) == cls;
        EXPECT_TRUE(made);
        ASSERT_NO_THROW(engine.tick(1.0 / 40));
    }
}

}  // namespace
