/*
 * Checks the menu's side of the game: which panel MenuManager opens, which levels it lets through,
 * what it saves before a load, and how scenes follow each other. SceneSwaper and the TutorSc hints
 * are covered here too. The saved values are the link between the scenes: they outlast each load,
 * so a test can fill them, build the menu and see what the manager makes of them. Loads and timed
 * effects need ticks of kFrame to show.
 */
#include <gtest/gtest.h>

#include <climits>

#include "flow/GameManager.h"
#include "flow/MenuManager.h"
#include "flow/SceneSwaper.h"
#include "flow/TutorSc.h"
#include "platform/content/ContentFixture.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

using namespace bl;
using namespace bl::test;

namespace {

// One frame lasts 0.025 s, so 40 ticks make a second; the frame counts below rest on this.
constexpr double kFrame = 1.0 / 40;

// The menu in code: the manager, its two panels, the loading notice and ten lock covers; the
// scenes of the build are empty but for a marker, so that loads can be seen.
struct MenuTest : ContentFixture {
    MenuManager* menu = nullptr;
    GameObject* modes = nullptr;
    GameObject* lvls = nullptr;
    GameObject* loading = nullptr;
    // build() adds ten covers and doesn't empty the list, so a test that builds again and then
    // reads the covers must clear it first.
    std::vector<GameObject*> covers;

    MenuTest() {
        // The order matters to SceneSwaper: the third scene is the last, and the one after it is
        // the first again.
        assets.write("scenes/build-order.json", R"(["menu", "game", "third"])");
        for (const char* scene : {"menu", "game", "third"})
            assets.write(std::string("scenes/") + scene + ".json",
                         std::string(R"({"objects": [{"name": ")") + scene + R"(Marker"}]})");
        useContent();
    }
    SavedValues& saved() { return engine.system<SaveKeeper>().values(); }

    void build() {
        // Loading the scene anew gives each build a fresh menu, while the saved values stay. This
        // is how a test plays a return to the menu.
        engine.loadSceneNow("menu");
        GameObject& holder = engine.createObject("MenuManager");
        modes = &engine.createObject("modes");
        lvls = &engine.createObject("lvls");
        loading = &engine.createObject("textLoading");
        loading->setActive(false);
        menu = &holder.addComponent<MenuManager>();
        // The references are filled in before the first tick, which is when the manager gets to
        // use them.
        menu->modes = modes;
        menu->lvls = lvls;
        menu->textLoading = loading;
        for (int k = 0; k < 10; ++k) {
            covers.push_back(&engine.createObject("lock" + std::to_string(k + 1), lvls));
            // The cover at index k belongs to level k + 1, and both lists keep that order.
            menu->locked.emplace_back(covers.back());
        }
        engine.tick(kFrame);
    }
    int coversShown() const {
        int n = 0;
        // activeSelf looks at the cover's own switch, so the count holds even while the level
        // panel around it is hidden.
        for (GameObject* c : covers) n += c->activeSelf();
        return n;
    }
};

// The refusal must come before any side effect: no loading notice, no saved level and, after a
// tick, still the menu scene.
TEST_F(MenuTest, AFreshStoreShowsTheModesWithOnlyLevelOneOpenAndLevelTwoCannotBeLoaded) {
    build();
    EXPECT_TRUE(modes->activeSelf());
    EXPECT_FALSE(lvls->activeSelf());
    EXPECT_EQ(coversShown(), 10);  // level 1's cover is never lifted: it has nothing to unlock
    EXPECT_EQ(saved().getInt("lvls", -1), 0);

    menu->LoadLevel(2);
    engine.tick(kFrame);
    EXPECT_EQ(engine.sceneName(), "menu");
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FALSE(saved().hasKey("LevelCurrent"));
}

// A press on a locked level once did nothing at all; now a line says why, for a few seconds.
TEST_F(MenuTest, APressOnALockedLevelSaysWhyForAFewSeconds) {
    struct Case { int open, pressed; const char* line; };
    // The line names the level just before the pressed one, not the highest open one: with 3 open,
    // pressing 7 asks for level 6. Pressing 3 is allowed and so leaves the line empty.
    const Case cases[] = {{1, 2, "Finish level 1 to open level 2"}, {3, 7, "Finish level 6 to open level 7"}, {3, 3, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        saved().setInt("MaxOpenLevel", c.open);
        build();
        Text& line = engine.createObject("lockedLine", lvls).addComponent<Text>();
        menu->lockedLine = &line;
        menu->LoadLevel(c.pressed);
        EXPECT_EQ(line.text, c.line);
        if (!*c.line) continue;
        // 80 ticks are 2 s, and the next 80 bring it to 4 s, so the line's life may end anywhere
        // between the two.
        for (int i = 0; i < 40 * 2; ++i) engine.tick(kFrame);
        EXPECT_EQ(line.text, c.line) << "still there after two seconds";
        for (int i = 0; i < 40 * 2; ++i) engine.tick(kFrame);
        EXPECT_EQ(line.text, "") << "gone after four";
    }
}

// The choice is saved before the scene changes, because the game scene reads it from the store.
// LevelEnded must come through unchanged, and the mode is set back to 0 in case survival was
// played before.
TEST_F(MenuTest, LevelOneIsLoadedIntoTheGameSceneWithItsChoiceSaved) {
    saved().setInt("LevelEnded", 3);
    build();
    menu->LoadLevel(1);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(engine.log().countText("Level 1 loaded"), 1);
    EXPECT_EQ(saved().getInt("LevelCurrent", -1), 1);
    EXPECT_EQ(saved().getInt("LevelEnded", -1), 3);
    EXPECT_EQ(saved().getInt("GAMEMODE", -1), 0);
    // The load happens in this tick; until then the menu is still up, with its loading notice.
    engine.tick(kFrame);
    EXPECT_EQ(engine.sceneName(), "game");
    EXPECT_NE(engine.find("gameMarker"), nullptr);
}

// Survival differs from a chosen level by GAMEMODE alone, and the level reached so far stays 3.
TEST_F(MenuTest, SurvivalKeepsTheLevelAndSetsTheModeToOne) {
    saved().setInt("LevelCurrent", 3);
    build();
    menu->LoadSurvival();
    EXPECT_EQ(engine.log().countText("SURVIVAL MODE ACTIVATED"), 1);
    EXPECT_EQ(saved().getInt("GAMEMODE", -1), 1);
    EXPECT_EQ(saved().getInt("LevelCurrent", -1), 3);
    engine.tick(kFrame);
    EXPECT_EQ(engine.sceneName(), "game");
}

// A saved level above the open mark counts as proof that it was reached, so the menu raises the
// mark from 2 to 4.
TEST_F(MenuTest, ALevelBeyondTheOpenOnesRaisesTheOpenMarkAndUnlocksUpToIt) {
    saved().setInt("LevelCurrent", 4);
    saved().setInt("MaxOpenLevel", 2);
    build();
    EXPECT_EQ(saved().getInt("MaxOpenLevel", -1), 4);
    // Levels 2 to 4 are open, so the covers at indices 1 to 3 are lifted. Index 0 stays for the
    // reason given in the first test, and indices 4 to 9 are still locked.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(covers[static_cast<size_t>(k)]->activeSelf(), k == 0 || k >= 4) << "cover " << k;
    menu->LoadLevel(4);
    EXPECT_EQ(engine.log().countText("Level 4 loaded"), 1);
}

TEST_F(MenuTest, AnOpenMarkBeyondTheCoversUnlocksOnlyTheCoversThereAre) {
    // The ends of the int range neither wrap round to open everything nor fail.
    struct Case { int maxOpen, shown; };
    // Marks of 30 and INT_MAX lift nine covers and leave level 1's; 0 and INT_MIN lift none.
    for (const Case& c : {Case{30, 1}, Case{INT_MAX, 1}, Case{INT_MIN, 10}, Case{0, 10}}) {
        SCOPED_TRACE(c.maxOpen);
        saved().setInt("MaxOpenLevel", c.maxOpen);
        covers.clear();
        build();
        EXPECT_EQ(coversShown(), c.shown);
    }
}

// The "lvls" note is used up by the menu that reads it: the first build opens the level list and
// resets the note, so the second one opens the modes.
TEST_F(MenuTest, ComingBackFromALevelShowsTheLevelListOnceThenTheModesAgain) {
    build();
    // The game scene's way back: LoadMenu(1).
    GameManager& gm = engine.createObject("GameManager").addComponent<GameManager>();
    gm.LoadMenu(1);
    // The tick carries out the load asked for by LoadMenu, before build() sets up the menu again.
    engine.tick(kFrame);
    covers.clear();
    build();
    EXPECT_FALSE(modes->activeSelf());
    EXPECT_TRUE(lvls->activeSelf());
    covers.clear();
    build();
    EXPECT_TRUE(modes->activeSelf());
    EXPECT_FALSE(lvls->activeSelf());
}

// The menu has no manager of its own. The first reward creates one and the second must reach the
// same one, which is why the sum is 75 and not 25.
TEST_F(MenuTest, AMenuRewardGoesToAGameManagerMadeOnDemand) {
    build();
    menu->GetMoneyReward(50);
    menu->GetMoneyReward(25);
    GameObject* made = engine.find("GameManager");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getComponent<GameManager>()->playerInfo.xpCurrency, 75);
}

TEST_F(MenuTest, TheNextSceneOfTheLastSceneOfTheBuildIsTheFirst) {
    // Each pair is a scene and the one expected after it; the last pair is the step from the end
    // of the list back to its start.
    const std::pair<const char*, const char*> cases[] = {{"menu", "game"}, {"game", "third"}, {"third", "menu"}};
    for (const auto& [from, to] : cases) {
        engine.loadSceneNow(from);
        SceneSwaper& swap = engine.createObject("swap").addComponent<SceneSwaper>();
        swap.NextScene();
        engine.tick(kFrame);
        EXPECT_EQ(engine.sceneName(), to) << "from " << from;
    }
}

TEST_F(MenuTest, ATutorialHintStaysThreeSecondsRisesTwoAndGoesWithItsParent) {
    engine.loadSceneNow("menu");
    GameObject& panel = engine.createObject("panel");
    GameObject& hint = engine.createObject("hint", &panel);
    UiRect& rect = hint.addComponent<UiRect>();
    // Starting at 300 leaves room to see the offset fall, as a hint on the screen rises by a
    // shrinking y.
    rect.offset = {0, 300};
    hint.addComponent<TutorSc>().iMustKillMyParent = true;
    // A Ref gives null once its object is destroyed, so the test can ask about the objects after
    // they are gone.
    Ref<GameObject> panelRef(&panel), hintRef(&hint);

    for (int f = 0; f < 118; ++f) engine.tick(kFrame);  // 2.95 s
    EXPECT_FLOAT_EQ(rect.offset.y, 300);
    for (int f = 0; f < 40; ++f) engine.tick(kFrame);  // 3.95 s: a second of rising
    // 158 frames are 3.95 s, so the hint has risen for 0.95 s at 230 a second: 218.5 units, from
    // 300 to 81.5. The tolerance is one and a half frames of movement, about 8.6 units.
    EXPECT_NEAR(rect.offset.y, 300 - 230 * 0.95, 230 * kFrame * 1.5);
    for (int f = 0; f < 38; ++f) engine.tick(kFrame);  // 4.9 s
    EXPECT_TRUE(hintRef.get());
    // 202 frames in all make 5.05 s, just past the three seconds of waiting and two of rising.
    for (int f = 0; f < 6; ++f) engine.tick(kFrame);  // past 5 s
    EXPECT_FALSE(hintRef.get());
    EXPECT_FALSE(panelRef.get());
}

// Without a UiRect the hint moves its local position instead, where rising means a growing y.
// iMustKillMyParent is left at its default, so the sign stays when the hint goes.
TEST_F(MenuTest, AHintOfTheWorldRisesAlongItsOwnHeightAndLeavesItsParent) {
    engine.loadSceneNow("menu");
    GameObject& parent = engine.createObject("sign");
    GameObject& hint = engine.createObject("hint", &parent);
    hint.addComponent<TutorSc>();
    Ref<GameObject> parentRef(&parent), hintRef(&hint);
    for (int f = 0; f < 160; ++f) engine.tick(kFrame);  // 4 s
    // After 4 s the hint has risen for one second, which is 230 units from 0.
    EXPECT_NEAR(hint.transform().localPosition().y, 230, 230 * kFrame * 1.5);
    for (int f = 0; f < 45; ++f) engine.tick(kFrame);
    EXPECT_FALSE(hintRef.get());
    EXPECT_TRUE(parentRef.get());
}

}  // namespace
