#pragma once
// A temporary assets folder with scene and template files written by the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "TempDir.h"
#include "platform/app/Runner.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"

namespace bl::test {

struct ContentFixture : testing::Test {
    // Members are destroyed in reverse order, so the engine goes first, while the registry and the
    // folder its content was built from still exist.
    TempDir assets;
    ComponentRegistry registry;
    Engine engine;

    ContentFixture() { registerPlatformComponents(registry); }

    JsonContent& useContent() {
        engine.setContent(std::make_unique<JsonContent>(assets.path(), registry));
        return *static_cast<JsonContent*>(engine.content());
    }
    // The message of the ContentError that loading `scene` throws, or "" when it loads.
    std::string loadError(const std::string& scene) {
        try {
            engine.loadSceneNow(scene);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
};

}  // namespace bl::test
