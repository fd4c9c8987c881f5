// Fuzzes the scene and template loader: the input is a scene file, optionally followed by up to
// three templates ("F0" to "F2"), each after a line "---". Loading must either succeed or fail
// with a content error; so must the content check. Anything else is a finding.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "platform/app/Runner.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"

namespace {

namespace fs = std::filesystem;

// One folder for the whole run, removed when the fuzzer ends.
const fs::path& workDir() {
    static const bl::test::TempDir dir("bl-fuzz-content");
    static const bool made = [] {
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "resources");
        return true;
    }();
    (void)made;
    return dir.path();
}

// The engine layer's own components: every kind of field and reference the loader knows.
const bl::ComponentRegistry& components() {
    static const bl::ComponentRegistry* registry = [] {
        auto* r = new bl::ComponentRegistry;
        bl::registerPlatformComponents(*r);
        return r;
    }();
    return *registry;
}

void writeFiles(const std::string& input) {
    const fs::path& dir = workDir();
    std::string parts[4];
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        size_t sep = i < 3 ? input.find("\n---\n", at) : std::string::npos;
        parts[i] = input.substr(at, sep == std::string::npos ? std::string::npos : sep - at);
        if (sep == std::string::npos) {
            for (int k = i + 1; k < 4; ++k) parts[k] = "{}";
            break;
        }
        at = sep + 5;
    }
    std::ofstream(dir / "scenes/fuzz.json", std::ios::binary | std::ios::trunc) << parts[0];
    for (int i = 0; i < 3; ++i)
        std::ofstream(dir / "resources" / ("F" + std::to_string(i) + ".json"), std::ios::binary | std::ios::trunc) << parts[i + 1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return -1;
    writeFiles(std::string(reinterpret_cast<const char*>(data), size));
    const bl::ComponentRegistry& registry = components();
    try {
        bl::Engine engine;
        engine.setContent(std::make_unique<bl::JsonContent>(workDir(), registry));
        try {
            engine.loadSceneNow("fuzz");
            engine.tick(1.0 / 40);
        } catch (const bl::ContentError&) {
        }
        bl::JsonContent content(workDir(), registry);
        bl::Engine scratch;
        content.checkAll(scratch);
    } catch (const bl::ContentError&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "not a content error: %s\n", e.what());
        std::abort();
    }
    return 0;
}
