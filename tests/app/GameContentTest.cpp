// The game's own content rules: fields that name templates, the driving levels' content, prices,
// and the calls of reward buttons are refused by a run and by the content check alike, naming
// the file and the place, before anything of the scene runs.
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "platform/app/Runner.h"
#include "platform/content/ContentFixture.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "progression/viewBuy.h"
#include "services/RewardButton.h"

using namespace bl;
using namespace bl::test;

namespace {

// Gives each test a runner that knows the game's components and an asset folder of its own, filled
// with the templates the scenes refer to. A test passes a scene as JSON text to load, which tries
// it both as a run and as a content check. Both use the same registry and the same files, so their
// answers can be compared.
struct GameContent : testing::Test {
    Runner runner;
    TempDir assets;

    GameContent() {
        registerGame(runner);
        // A template's resource path is its place under resources without the ending, so this one
        // is "Bots/Dog". The spawners' PrefabNames leave out the folder: "Dog" there stands for
        // "Bots/Dog".
        assets.write("resources/Bots/Dog.json", R"({"name": "Dog"})");
        assets.write("resources/Herd/hChild.json", R"({"name": "hChild"})");
        assets.write("resources/Driving/Zerno.json", R"({"name": "Zerno"})");
        // Driving level contents: bales to clear, and prizes to score, one held by a template of its own.
        assets.write("resources/Lv/Bales.json", R"({"name": "bales", "children": [
          {"name": "bale", "tag": "Uroz", "components": [{"type": "gPrize", "score": 10}]}]})");
        // This level has no gPrize written in it, only a child made from Lv/Coin, so a search for
        // prizes has to follow nested templates to find one.
        assets.write("resources/Lv/Prizes.json", R"({"name": "prizes", "children": [{"template": "Lv/Coin"}]})");
        assets.write("resources/Lv/Coin.json", R"({"name": "coin", "components": [{"type": "gPrize", "score": 50}]})");
        // Has a tagged object but no gPrize, so it lacks what a level won by score needs.
        assets.write("resources/Lv/Bare.json", R"({"name": "bare", "children": [{"name": "rock", "tag": "Uroz"}]})");
        // The bale itself carries no tag here. Lv/Tagged adds "Uroz" at the place where it uses
        // this template, so the tag is found only if the child's own settings are taken into
        // account.
        assets.write("resources/Lv/Taggable.json", R"({"name": "bale", "components": [{"type": "gPrize"}]})");
        assets.write("resources/Lv/Tagged.json", R"({"name": "field", "children": [{"template": "Lv/Taggable", "tag": "Uroz"}]})");
        // The button's action targets ".", while the scenes that use this template replace the
        // whole onSuccess list through overrides.
        assets.write("resources/Shop/Reward.json", R"({"name": "btnShowRewardedVideo", "components": [
          {"type": "RewardButton", "onSuccess": [{"target": ".", "call": "RewardButton.ShowRewardedVideo"}]}]})");
    }

    // The error loading scene "s" gives, "" when it loads; and what the check says of it.
    std::pair<std::string, std::string> load(const std::string& scene) {
        // Each call overwrites the same file, so both the run and the check below see only the
        // latest scene.
        assets.write("scenes/s.json", scene);
        std::string run;
        {
            // The engine lives only in this block and is gone before the check starts.
            Engine engine;
            engine.setContent(std::make_unique<JsonContent>(assets.path(), runner.registry()));
            try {
                engine.loadSceneNow("s");
            } catch (const ContentError& e) {
                // Only ContentError is turned into text; an exception of another type leaves load
                // and fails the test.
                run = e.what();
            }
            if (!run.empty()) {
                // A refused scene must leave no objects behind, not even those read before the
                // fault was found.
                EXPECT_EQ(engine.objectCount(), 0u) << "nothing half-built stays";
            }
        }
        // The check gets a fresh content reader and an engine that never loaded the scene, so it
        // has to find the fault by itself.
        JsonContent content(assets.path(), runner.registry());
        Engine scratch;
        std::string check;
        // One problem per line, so a test can search the joined text for the one it expects.
        for (const std::string& p : content.checkAll(scratch)) check += p + "\n";
        return {run, check};
    }
};

// Wraps one component in a scene with a single object, which is why places in these scenes begin
// with /objects/0/components/0.
std::string one(const std::string& component) { return R"({"objects": [{"name": "thing", "components": [)" + component + "]}]}"; }

// The list is pasted in as raw JSON, so a caller can pass "[]" as well as a full list.
std::string levels(const std::string& list) {
    return one(R"({"type": "gGame", "level": )" + list + "}");
}

TEST_F(GameContent, EachFaultIsRefusedByARunAndByTheCheckAtItsPlace) {
    // A sound list that the faulty ones below vary. Lv/Bales stands first because level 1 is won
    // by clearing tagged objects; level 5 is won by score and gets Lv/Prizes.
    const std::string six = R"(["Lv/Bales", "Lv/Prizes", "Lv/Prizes", "Lv/Bales", "Lv/Prizes", "Lv/Prizes"])";
    struct Case {
        const char* what;
        std::string scene;
        std::string expect;  // "" where the content is sound
    };
    // Places count from 0 and level numbers from 1, so the fault at /level/4 is reported as level
    // 5. Entries of a plain list appear in brackets: in ["Dog", "Dgo"] the misspelt one is [1]. A
    // fault in an overridden action is placed under /overrides/RewardButton, where the scene wrote
    // it, not under the template's components. Some expected texts leave out the file name, since
    // they are matched as parts of the message.
    const Case cases[] = {
        {"a young animal's template that does not exist", one(R"({"type": "neutralToAlly", "hChild": "Herd/hChlid"})"),
         "s.json: /objects/0/components/0/hChild: no such template \"Herd/hChlid\""},
        {"no young animal's template", one(R"({"type": "AllayManager", "hChild": ""})"),
         "s.json: /objects/0/components/0/hChild: expected the resource path of a template"},
        {"a young animal's template", one(R"({"type": "AllayManager", "hChild": "Herd/hChild"})"), ""},
        {"a dog spawner's misspelt prefab", one(R"({"type": "BotSpawn", "PrefabNames": ["Dog", "Dgo"]})"),
         "s.json: /objects/0/components/0/PrefabNames: [1]: no such template \"Bots/Dgo\""},
        {"a spawn point's prefab that does not exist", one(R"({"type": "BotSpawnPoint", "PrefabNames": ["botMan"]})"),
         "/objects/0/components/0/PrefabNames: [0]: no such template \"Bots/botMan\""},
        {"a spawn table's template that does not exist",
         one(R"({"type": "BotGenerate", "botToSpawn": {"NameInResources": "Bots/Cat"}})"),
         "/objects/0/components/0/botToSpawn: NameInResources: no such template \"Bots/Cat\""},
        {"a grain template that does not exist", one(R"({"type": "CarController", "zerno": "Driving/Zernoo"})"),
         "/objects/0/components/0/zerno: no such template \"Driving/Zernoo\""},
        {"a car that drops no grain", one(R"({"type": "CarController", "zerno": ""})"), ""},
        {"a driving mode of six levels", levels(six), ""},
        {"a driving mode with no levels", levels("[]"),
         "s.json: /objects/0/components/0/level: expected a template for each of the 6 levels, got 0"},
        {"a driving mode whose levels are not given", one(R"({"type": "gGame"})"),
         "s.json: /objects/0/components/0/level: expected a template for each of the 6 levels, got 0"},
        {"a level template that does not exist",
         levels(R"(["Lv/Bales", "Lv/Prizes", "Lv/Prizes", "Lv/Bales", "Lv/Prizes", "Lv/Prize"])"),
         "/objects/0/components/0/level: [5]: no such template \"Lv/Prize\""},
        {"a level to clear of bales that holds none",
         levels(R"(["Lv/Prizes", "Lv/Prizes", "Lv/Prizes", "Lv/Bales", "Lv/Prizes", "Lv/Prizes"])"),
         "/objects/0/components/0/level/0: level 1 (\"Lv/Prizes\") is won once no object tagged \"Uroz\" is left, and holds none"},
        {"a level's bale tagged where its template is used",
         levels(R"(["Lv/Tagged", "Lv/Prizes", "Lv/Prizes", "Lv/Tagged", "Lv/Prizes", "Lv/Prizes"])"), ""},
        {"a level won by score that holds no prize",
         levels(R"(["Lv/Bales", "Lv/Prizes", "Lv/Prizes", "Lv/Bales", "Lv/Bare", "Lv/Prizes"])"),
         "/objects/0/components/0/level/4: level 5 (\"Lv/Bare\") is won by its score, and holds no gPrize to collect"},
        {"a skin's negative price", one(R"({"type": "viewBuy", "textureCount": [500, -100000]})"),
         "s.json: /objects/0/components/0/textureCount: [1]: expected a number from 0 to 2147483647, got -100000"},
        {"a colour's negative price", one(R"({"type": "viewBuy", "colorCount": -150})"),
         "/objects/0/components/0/colorCount: expected a number from 0"},
        {"an upgrade's negative price", one(R"({"type": "UpgradeManager", "healthCount": -1})"),
         "/objects/0/components/0/healthCount: expected a number from 0"},
        {"a reward button's misspelt call",
         R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]},
            {"name": "btn", "components": [{"type": "RewardButton", "onSuccess": [
              {"target": "GameManager", "call": "GameManager.GetMoneyReward", "arg": 100},
              {"target": "GameManager", "call": "GameManager.LoadMenuu"}]}]}]})",
         "s.json: /objects/1/components/0/onSuccess/1/call: \"GameManager\" has no method \"LoadMenuu\""},
        {"a reward button paying a text",
         R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]},
            {"name": "btn", "components": [{"type": "RewardButton", "onSuccess": [
              {"target": "GameManager", "call": "GameManager.GetMoneyReward", "arg": "100"}]}]}]})",
         "/objects/1/components/0/onSuccess/0/arg: argument of GetMoneyReward: expected an integer, got a string"},
        {"a reward button's template actions overridden",
         R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]},
            {"template": "Shop/Reward", "overrides": {"RewardButton": {"onSuccess": [
              {"target": "GameManager", "call": "GameManager.GetMoneyReward", "arg": 100},
              {"target": "GameManager", "call": "GameManager.SavePlayerData"}]}}}]})",
         ""},
        {"a reward button's template actions overridden with a misspelt one",
         R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]},
            {"template": "Shop/Reward", "overrides": {"RewardButton": {"onSuccess": [
              {"target": "GameManager", "call": "GameManager.SavePlayerDat"}]}}}]})",
         "s.json: /objects/1/overrides/RewardButton/onSuccess/0/call: \"GameManager\" has no method \"SavePlayerDat\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [run, check] = load(c.scene);
        // A sound scene must load without an error, but the check's text need only be free of
        // "s.json": a report on another file would not fail the case.
        if (c.expect.empty()) {
            EXPECT_EQ(run, "");
            EXPECT_EQ(check.find("s.json"), std::string::npos) << check;
            continue;
        }
        // Both texts must contain the same expected part, which keeps the run and the check from
        // drifting apart in wording or in place.
        EXPECT_NE(run.find(c.expect), std::string::npos) << run;
        EXPECT_NE(check.find(c.expect), std::string::npos) << "--check: " << check;
    }
}

TEST_F(GameContent, TheSkinShopsOwnedFlagsAreTrueAndFalseOrNumbers) {
    struct Case {
        const char* bought;
        std::vector<int> flags;
    };
    // Each entry is converted by itself, so a list may mix both forms: [0, true] becomes {0, 1}.
    // The number of flags follows the content, two here and four in the others.
    const Case cases[] = {{"[true, false, false, true]", {1, 0, 0, 1}}, {"[1, 0, 0, 0]", {1, 0, 0, 0}}, {"[0, true]", {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bought);
        // Written directly instead of through load, whose engine is gone when it returns; here the
        // loaded component has to be read afterwards.
        assets.write("scenes/s.json", one(std::string(R"({"type": "viewBuy", "bought": )") + c.bought + "}"));
        Engine engine;
        engine.setContent(std::make_unique<JsonContent>(assets.path(), runner.registry()));
        // An ASSERT, because after a failed load the next line would look for an object that is
        // not there.
        ASSERT_NO_THROW(engine.loadSceneNow("s"));
        EXPECT_EQ(engine.find("thing")->getComponent<viewBuy>()->bought, c.flags);
    }
    // Text is neither a truth value nor a number, so the entry is refused with its index, [0].
    auto [run, check] = load(one(R"({"type": "viewBuy", "bought": ["yes"]})"));
    EXPECT_NE(run.find("/objects/0/components/0/bought: [0]: expected an integer, got a string"), std::string::npos) << run;
}

}  // namespace
