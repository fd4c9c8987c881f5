#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/GameSetup.h"
#include "flow/GameManager.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyBindings.h"
#include "platform/ui/WidgetList.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerController.h"
#include "ScreenShapes.h"

using namespace bl;

namespace {

using test::Box;
using test::inside;
using test::textBox;

struct GameHud : testing::Test {
    Runner runner;
    Engine engine;

    explicit GameHud(const char* scene = "game") {
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        engine.system<Settings>().setDefaultKeys(KeyBindings::load(std::string(BIRDLANDS_SOURCE_ASSETS) + "/keys.json"));
        engine.loadSceneNow(scene);
        engine.tick(1.0 / 40);
    }
    void press(Key key) {
        engine.system<Settings>().keys().tap(engine, key);
        engine.tick(1.0 / 40);
    }
    bool drawn(const GameObject* o, Vec2 size) {
        std::vector<HudItem> items = WidgetList::collect(engine, size);
        return std::any_of(items.begin(), items.end(), [&](const HudItem& item) { return item.object == o; });
    }
    // Also a hidden one, which Engine::find does not see.
    GameObject* named(const std::string& name) {
        for (GameObject* o : engine.allObjects())
            if (o->name() == name) return o;
        return nullptr;
    }
    // Shows exactly one of the canvas's screens.
    void only(const std::string& screen) {
        for (const char* s : {"screenGame", "screenLose", "screenWin", "screenPause", "screenTutor"})
            for (GameObject* o : engine.allObjects())
                if (o->name() == s) o->setActive(screen == s);
    }
    // Every text and button of the shown screen, and of what `alsoShown` (the play's passing hints)
    // draws with it, stays in the window and clear of the others, on desktop windows and on a phone
    // held either way, where a finger can press every button.
    void expectNothingOverlaps(const char* screen, const std::vector<const GameObject*>& alsoShown = {}) {
        const GameObject* shown = nullptr;
        for (GameObject* o : engine.allObjects())
            if (o->name() == screen) shown = o;
        ASSERT_NE(shown, nullptr) << screen;
        std::vector<const GameObject*> roots = alsoShown;
        roots.push_back(shown);
        for (const test::ScreenShape& shape : test::allShapes()) {
            shape.use(engine);
            Vec2 size = shape.size;
            std::vector<HudItem> items = WidgetList::collect(engine, size);
            if (shape.touch) test::expectFingerSizedButtons(items, shape);
            test::expectClearLayout(items, shape, roots, screen);
        }
    }
};

TEST_F(GameHud, NoTextOrButtonOverlapsAnotherAtAnyWindowSize) {
    for (const char* screen : {"screenGame", "screenLose", "screenWin", "screenPause", "screenTutor"}) {
        only(screen);
        expectNothingOverlaps(screen);
    }
}

// Near an animal the attack and herd buttons show, and the herd hint speaks, all at once.
TEST_F(GameHud, TheControlsShownNearAnAnimalOverlapNothing) {
    only("screenGame");
    GameObject* hint = nullptr;
    for (GameObject* o : engine.allObjects()) {
        for (const char* name : {"btnAttack", "btnGetAlly", "btnGetChild"})
            if (o->name() == name) o->setActive(true);
        if (o->name() == "herdHint") hint = o;
    }
    ASSERT_NE(hint, nullptr);
    hint->getComponent<Text>()->text = "Increase your herd points to recruit new bear";
    expectNothingOverlaps("screenGame");
}

// A screen that holds the game still opens over the HUD with the herd hint still speaking: the hint
// waits for the play and keeps off the screen's title, buttons and key help.
TEST_F(GameHud, TheHerdHintKeepsOffEachScreenThatHoldsTheGame) {
    for (const char* screen : {"screenPause", "screenWin", "screenLose"}) {
        SCOPED_TRACE(screen);
        only("screenGame");
        GameObject* hint = named("herdHint");
        GameObject* shown = named(screen);
        ASSERT_TRUE(hint && shown);
        hint->getComponent<Text>()->text = "Increase your herd points to recruit new bear";
        engine.tick(1.0 / 40);
        shown->setActive(true);
        GameManager::Instance(engine)->ChangeState("Pause");
        engine.tick(1.0 / 40);
        expectNothingOverlaps(screen, {hint});

        GameManager::Instance(engine)->ChangeState("Play");
        shown->setActive(false);
        engine.tick(1.0 / 40);
        bool spoken = false;
        for (const HudItem& item : WidgetList::collect(engine, {1280, 720}))
            spoken |= item.object == hint && item.text == "Increase your herd points to recruit new bear";
        EXPECT_TRUE(spoken) << "the hint is back when the play goes on";
    }
}

struct DrivingHud : GameHud {
    DrivingHud() : GameHud("drivingLevel") {}
};

// The driving pause opens over the level's HUD, which stays under it: the HUD's own pause button
// goes while it is open (it showed through, "II [Esc]"), the rest keeps clear of the pause's
// buttons, and the button is back when the level goes on.
TEST_F(DrivingHud, ThePauseScreenHidesTheHudsPauseButtonAndOverlapsNothing) {
    GameObject* hudPause = named("btnSetPause_true");
    GameObject* pause = named("screenPause");
    GameObject* hud = named("screenGame");
    ASSERT_TRUE(hudPause && pause && hud);
    press(Key::Enter);  // GO on the level's tutorial
    ASSERT_FALSE(pause->activeInHierarchy());
    ASSERT_TRUE(drawn(hudPause, {1280, 720}));

    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Escape" : "a click");
        if (byKey) press(Key::Escape);
        else ASSERT_TRUE(clickButton(engine, "btnSetPause_true"));
        engine.tick(1.0 / 40);
        ASSERT_TRUE(pause->activeInHierarchy());
        for (Vec2 size : {Vec2{1280, 720}, Vec2{800, 600}, Vec2{1000, 700}, Vec2{480, 720}, Vec2{2532, 1170}, Vec2{1170, 2532}})
            EXPECT_FALSE(drawn(hudPause, size)) << size.x << "x" << size.y;
        expectNothingOverlaps("screenPause", {hud});

        press(Key::Escape);  // GO ON
        EXPECT_FALSE(pause->activeInHierarchy());
        EXPECT_TRUE(drawn(hudPause, {1280, 720})) << "the level goes on with its pause button";
    }
}

// Every title the lose screen can name fits it beside its buttons and labels.
TEST_F(GameHud, EachLoseTitleFitsTheLoseScreen) {
    only("screenLose");
    Text* title = nullptr;
    for (GameObject* o : engine.allObjects())
        if (o->name() == "screenLoseTitle") title = o->getComponent<Text>();
    ASSERT_NE(title, nullptr);
    for (HurtCause cause : {HurtCause::Bite, HurtCause::Starving, HurtCause::Crash, HurtCause::Car}) {
        title->text = PlayerController::loseTitle(cause);
        expectNothingOverlaps("screenLose");
    }
}

TEST(LoseTitle, EachWayToLoseHasItsOwnTitle) {
    const std::pair<HurtCause, const char*> cases[] = {
        {HurtCause::Starving, "YOU STARVED"}, {HurtCause::Bite, "YOU WERE KILLED"},
        {HurtCause::Strike, "YOU WERE KILLED"}, {HurtCause::Crash, "YOU CRASHED"},
        {HurtCause::Car, "HIT BY A CAR"},     {HurtCause::None, "YOU CRASHED"}};
    for (const auto& [cause, title] : cases) EXPECT_STREQ(PlayerController::loseTitle(cause), title);
}

}  // namespace

TEST_F(GameHud, EveryShopScreenDrawsOverTheTutorialPanel) {
    for (const char* screen : {"screenShop", "screenSkills", "screenSkins"}) {
        // Hides the tutorial and the other listed screens first, so the loop below decides what is
        // open above the game screen.
        only("screenGame");
        for (GameObject* o : engine.allObjects())
            if (o->name() == "screenTutor" || o->name() == screen) o->setActive(true);
        const GameObject* tutorPanel = engine.find("screenTutor");
        const GameObject* shopScreen = engine.find(screen);
        ASSERT_TRUE(tutorPanel && shopScreen) << screen;
        // -1 means not found yet. Each variable keeps the index of the first item belonging to its
        // panel, and the assertions after the loop reject a panel that has no items.
        long tutor = -1, shop = -1;
        std::vector<HudItem> items = WidgetList::collect(engine, {1280, 720});
        for (size_t i = 0; i < items.size(); ++i) {
            if (tutor < 0 && inside(items[i].object, tutorPanel)) tutor = long(i);
            if (shop < 0 && inside(items[i].object, shopScreen)) shop = long(i);
        }
        ASSERT_GE(tutor, 0) << screen;
        ASSERT_GE(shop, 0) << screen;
        // Items later in the list are drawn on top, so the shop's first item must have the larger
        // index: tutor 12 and shop 30 would pass.
        EXPECT_LT(tutor, shop) << screen << " is drawn under the tutorial panel";
    }
}

namespace {

// The radar stays whole in the window and clear of every panel the game screen opens over the
// world (the tutorial's panels, the mission's label) and of the joystick: at 800 x 600 and
// 1000 x 700 it was cut by them, and on a phone held sideways it sat on the joystick.
TEST_F(GameHud, TheRadarStaysInTheWindowAndClearOfThePanels) {
    std::vector<test::ScreenShape> shapes = {{{1280, 720}}, {{800, 600}}, {{1000, 700}}};
    shapes.insert(shapes.end(), test::phoneShapes().begin(), test::phoneShapes().end());
    const char* panels[] = {"screenTutor", "tutorEat", "tutorAttack", "TutorJoystick", "tutorGetBoss", "tutorBoss"};
    for (const char* panel : panels) {
        only("screenGame");
        for (GameObject* o : engine.allObjects())
            if (o->name() == panel) o->setActive(true);
        const GameObject* radar = engine.find("Radar");
        ASSERT_NE(radar, nullptr);
        for (const test::ScreenShape& shape : shapes) {
            shape.use(engine);
            Vec2 size = shape.size;
            SCOPED_TRACE(std::string(panel) + " " + shape.name());
            std::vector<HudItem> items = WidgetList::collect(engine, size);
            const HudItem* dial = nullptr;
            for (const HudItem& item : items)
                if (item.object == radar) dial = &item;
            ASSERT_NE(dial, nullptr);
            Box box{dial->x, dial->y, dial->x + dial->w, dial->y + dial->h};
            EXPECT_TRUE(box.x0 >= 0 && box.y0 >= 0 && box.x1 <= size.x && box.y1 <= size.y) << "the radar leaves the window";
            for (const HudItem& item : items) {
                if (inside(item.object, radar)) continue;
                const GameObject* shown = engine.find(panel);
                bool overWorld = (shown && inside(item.object, shown)) || item.object->name() == "missionLabel" ||
                                 item.kind == HudItem::Kind::Joystick;
                if (!overWorld) continue;
                Box other = item.kind == HudItem::Kind::Text ? textBox(item) : Box{item.x, item.y, item.x + item.w, item.y + item.h};
                EXPECT_FALSE(box.overlaps(other)) << item.object->name() << " lies over the radar";
            }
        }
    }
}

}  // namespace
