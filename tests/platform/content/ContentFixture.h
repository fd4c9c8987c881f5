/*
 * Lets a test write content files into a folder of its own and load them through the real JSON
 * loader. The usual order is to write the files, call useContent() to give the engine a
 * JsonContent over that folder, then load a scene directly, or through loadError() when a refusal
 * is expected.
 */
#pragma once
// A temporary assets folder with scene and template files written by the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/app/Runner.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"

namespace bl::test {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("bl-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code form keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& rel, const std::string& text) const {
        auto p = path_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

private:
    std::filesystem::path path_;
};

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
