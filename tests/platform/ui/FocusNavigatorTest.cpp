/*
 * Tests how a pad's focus moves between buttons on the screen. The navigator keeps the focus
 * between calls, while the list of items is collected anew for each one, so a change to the scene
 * counts from the next call. An update settles the focus on a button of that list and gives its
 * index, and a move shifts it in a direction. The tests build small layouts, walk them and compare
 * button names.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/WidgetList.h"
#include "platform/ui/Widgets.h"

using namespace bl;

namespace {

constexpr Vec2 kScreen{1280, 720};
using Dir = FocusNavigator::Direction;

// A level grid of two rows of three, a BACK button under it, and a screen that can cover it.
struct FocusNavigatorTest : testing::Test {
    Engine engine;
    FocusNavigator focus;

    GameObject& button(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
        GameObject& o = engine.createObject(name, parent);
        UiRect& r = o.addComponent<UiRect>();
        r.offset = at;
        r.size = {100, 80};
        o.addComponent<Button>();
        return o;
    }
    void grid() {
        // The name counts along the rows: row 1, column 1 is level_5, at offset {0, 20}. Columns
        // lie 150 apart and rows 120.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                button("level_" + std::to_string(row * 3 + col + 1), {float(col - 1) * 150, float(row) * 120 - 100});
        button("back", {0, 200});
    }
    std::vector<HudItem> items() { return WidgetList::collect(engine, kScreen); }
    // The index from update belongs to the very list passed in, so that list is kept to look the
    // name up. A negative index, for no focus, becomes an empty name.
    std::string focused(const std::vector<std::string>& preferred = {}) {
        std::vector<HudItem> list = items();
        int at = focus.update(list, preferred);
        return at < 0 ? "" : list[at].object->name();
    }
    // The first call puts the focus on a button, so a move has somewhere to start from even when
    // nothing was focused before.
    std::string after(Dir d) {
        focused();
        focus.move(d, items());
        return focused();
    }
};

}  // namespace

TEST_F(FocusNavigatorTest, TheFocusStartsOnThePreferredButtonElseTheFirstAndStaysPut) {
    grid();
    EXPECT_EQ(focused(), "level_1");
    focus.clear();
    // A name that no button has is passed over for the next in the list.
    EXPECT_EQ(focused({"missing", "level_5"}), "level_5");
    EXPECT_EQ(focused({"level_2"}), "level_5") << "a focus already on a button stays there";
}

TEST_F(FocusNavigatorTest, TheDPadWalksRowsAndColumnsOfTheGridAndStopsAtItsEdges) {
    grid();
    struct Step {
        Dir way;
        const char* to;
    };
    // One unbroken walk: each step starts where the one before it ended, so the order of the
    // entries matters.
    const Step walk[] = {
        {Dir::Right, "level_2"}, {Dir::Right, "level_3"}, {Dir::Right, "level_3"}, {Dir::Down, "level_6"},
        {Dir::Left, "level_5"},  {Dir::Down, "back"},     {Dir::Down, "back"},     {Dir::Up, "level_5"},
        {Dir::Up, "level_2"},    {Dir::Up, "level_2"},    {Dir::Left, "level_1"},
    };
    for (const Step& s : walk) EXPECT_EQ(after(s.way), s.to);
}

TEST_F(FocusNavigatorTest, OnlyButtonsAPointerCouldPressTakeTheFocus) {
    grid();
    engine.find("level_2")->getComponent<Button>()->interactable = false;  // a locked level
    engine.find("level_3")->setActive(false);
    // From level_1 at {-150, -100}, level_5 is 150 across and 120 down, while level_6 is 300
    // across.
    EXPECT_EQ(after(Dir::Right), "level_5") << "the nearest that way, when its own row has none";
    EXPECT_EQ(after(Dir::Left), "level_4");
    EXPECT_EQ(after(Dir::Up), "level_1");

    // A pause screen over the grid takes the pointer: the focus moves onto its own buttons.
    GameObject& pause = engine.createObject("screenPause");
    pause.addComponent<UiRect>().size = {1280, 720};
    pause.addComponent<Image>().raycastTarget = true;
    button("resume", {0, -50}, &pause);
    button("menu", {0, 50}, &pause);
    // The focus was on level_1, now covered, so the update has to pick again.
    EXPECT_EQ(focused(), "resume");
    EXPECT_EQ(after(Dir::Down), "menu");
    EXPECT_EQ(after(Dir::Left), "menu") << "the covered grid is out of reach";
    pause.setActive(false);
    EXPECT_EQ(focused({"level_5"}), "level_5") << "back on the grid once the screen is gone";
}

TEST_F(FocusNavigatorTest, AScreenIsForChoosingWhileTheWorldStandsStillOrNoJoystickSteers) {
    grid();
    EXPECT_TRUE(FocusNavigator::choosing(items(), false)) << "a menu";
    GameObject& stick = engine.createObject("joystick");
    stick.addComponent<UiRect>().size = {200, 200};
    stick.addComponent<Joystick>();
    // The second argument tells whether the world stands still; here it moves and the stick can be
    // reached.
    EXPECT_FALSE(FocusNavigator::choosing(items(), false)) << "the game is being steered";
    EXPECT_TRUE(FocusNavigator::choosing(items(), true)) << "the game holds still behind a panel";
    GameObject& page = engine.createObject("screenShop");
    page.addComponent<UiRect>().size = {1280, 720};
    page.addComponent<Image>().raycastTarget = true;
    EXPECT_TRUE(FocusNavigator::choosing(items(), false)) << "a screen covers the joystick";
}

TEST_F(FocusNavigatorTest, AWideButtonUnderANarrowOneIsTheNextOneDown) {
    // A settings column: "-" and "+" of a stepper, a wide switch under them, another stepper.
    button("lower_volume", {-100, -100});
    button("raise_volume", {100, -100});
    GameObject& sound = button("toggle_sound", {0, 0});
    // At 300 wide it spans -150 to 150, so it lies under both stepper buttons although its centre
    // is 100 to the side of each.
    sound.getComponent<UiRect>()->size = {300, 80};
    button("lower_camera", {-100, 100});
    button("raise_camera", {100, 100});
    EXPECT_EQ(focused({"raise_volume"}), "raise_volume");
    EXPECT_EQ(after(Dir::Down), "toggle_sound") << "not the \"+\" two rows down";
    EXPECT_EQ(after(Dir::Down), "lower_camera") << "a tie goes to the first";
    EXPECT_EQ(after(Dir::Right), "raise_camera");
    EXPECT_EQ(after(Dir::Up), "toggle_sound");
    // A tab high above the row: left of a "+" is its "-", though the tab's centre is nearer.
    button("tab", {80, -250});
    // Without this the focus would stay on toggle_sound and the preferred name would count for
    // nothing.
    focus.clear();
    EXPECT_EQ(focused({"raise_volume"}), "raise_volume");
    EXPECT_EQ(after(Dir::Left), "lower_volume");
}
