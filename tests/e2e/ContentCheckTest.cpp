// `--check` sees what a run sees: the shipped content with one fault of each kind a run would
// trip over, each in a file of its own (the check names a file's first fault), is refused by the
// check with every fault named by file and place, and by a run with exit code 3.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "RunGame.h"

using namespace e2e;
using nlohmann::json;

namespace {

namespace fs = std::filesystem;

// The first object under `j` that has `key` (of `value`, when given), depth first.
json* firstWith(json& j, const std::string& key, const json& value = nullptr) {
    if (j.is_object() && j.contains(key) && (value.is_null() || j[key] == value)) return &j;
    if (j.is_structured())
        for (auto& e : j)
            if (json* found = firstWith(e, key, value)) return found;
    return nullptr;
}

void edit(const fs::path& file, const std::function<void(json&)>& change) {
    json j = json::parse(slurp(file));
    change(j);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << j.dump(1);
}

TEST(ContentCheck, TheShippedContentWithAFaultOfEachKindIsRefusedAtEachPlace) {
    Scratch s;
    fs::path assets = s / "assets";
    fs::copy(BIRDLANDS_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    struct Fault {
        const char* what;
        std::string file;
        std::function<void(json&)> change;
        std::string expect;  // in the check's line for the file
    };
    const Fault faults[] = {
        {"an animation key of no numbers", "resources/Bots/Dog.json",
         [](json& j) { (*firstWith(j, "tracks"))["tracks"][0]["position"] = json::parse("[[], [1, 0, 1, 0]]"); },
         "expected an array of 4 values, got 0"},
        {"a button's misspelt call", "scenes/menu.json",
         [](json& j) { (*firstWith(j, "call", "MenuManager.LoadSurvival"))["call"] = "MenuManager.LoadSurvivl"; },
         "\"MenuManager\" has no method \"LoadSurvivl\""},
        {"a spawner's misspelt prefab", "resources/Boss/PigeonZilla.json",
         [](json& j) { (*firstWith(j, "PrefabNames"))["PrefabNames"][0] = "Dgo"; }, "no such template \"Bots/Dgo\""},
        {"a driving mode with no levels", "scenes/drivingLevel.json",
         [](json& j) { (*firstWith(j, "level"))["level"] = json::array(); },
         "level: expected a template for each of the 6 levels, got 0"},
        {"a skin's negative price", "resources/Progression/Shop.json",
         [](json& j) { (*firstWith(j, "textureCount"))["textureCount"][1] = -100000; },
         "textureCount: [1]: expected a number from 0"},
    };
    for (const Fault& f : faults) edit(assets / f.file, f.change);
    // A reward button that brings actions of its own, which the menu's override replaces: sound
    // content, which used to write through freed memory.
    edit(assets / "resources/Services/RewardButton.json", [](json& j) {
        (*firstWith(j, "type", "RewardButton"))["onSuccess"] =
            json::parse(R"([{"target": ".", "call": "RewardButton.ShowRewardedVideo"}, {"target": ".", "show": true}])");
    });

    auto check = runGame("--check --assets " + assets.string(), s);
    EXPECT_EQ(check.exitCode, 3) << check.err;
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        bool named = false;
        std::istringstream lines(check.err);
        for (std::string line; std::getline(lines, line);)
            if (line.find(f.file + ": /") != std::string::npos && line.find(f.expect) != std::string::npos) named = true;
        EXPECT_TRUE(named) << check.err;
    }
    EXPECT_EQ(check.err.find("RewardButton.json"), std::string::npos) << check.err;

    auto run = runGame("--headless --frames 5 --assets " + assets.string() + " --save-dir " + (s / "save").string(), s);
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find("menu.json: /"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("LoadSurvivl"), std::string::npos) << run.err;
}

}  // namespace
