/*
 * Tests how the scene's widgets become a flat list of items to draw and press. Objects are taken
 * in drawing order, each giving items for its image, text, button or joystick, with positions
 * already scaled to the screen. Key hints come from the bindings passed in, while touch and pixel
 * density are read from the engine's Screen. An item stays linked to its button, so clicking one
 * from an earlier list still acts on the scene. The layout rules for phones are tested beside
 * this, without a scene.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/view/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyBindings.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/WidgetList.h"
#include "platform/ui/Widgets.h"

using namespace bl;

namespace {

constexpr Vec2 kScreen{1280, 720};

struct WidgetListTest : testing::Test {
    Engine engine;

    // A widget with only a UiRect takes its place in the drawing order but gives no item until a
    // visible component is added.
    GameObject& widget(const std::string& name, GameObject* parent = nullptr, int order = 0) {
        GameObject& o = engine.createObject(name, parent);
        UiRect& r = o.addComponent<UiRect>();
        r.order = order;
        return o;
    }
    std::vector<std::string> drawnNames() {
        std::vector<std::string> names;
        for (const GameObject* o : WidgetList::drawOrder(engine)) names.push_back(o->name());
        return names;
    }
    std::vector<HudItem> items(const KeyBindings* keys = nullptr) { return WidgetList::collect(engine, kScreen, keys); }
};

}  // namespace

TEST_F(WidgetListTest, ParentsComeBeforeChildrenAndSiblingsByOrderWithTiesInSceneOrder) {
    GameObject& canvas = widget("Canvas");
    // Made first but drawn last among its siblings, since order outranks the order of making.
    widget("top", &canvas, 5);
    GameObject& panel = widget("panel", &canvas, 0);
    // Comes right after panel and before alsoZero: a widget's children are finished before its
    // next sibling begins.
    widget("label", &panel);
    widget("alsoZero", &canvas, 0);
    widget("back", &canvas, -1);
    widget("Overlay");
    EXPECT_EQ(drawnNames(),
              (std::vector<std::string>{"Canvas", "back", "panel", "label", "alsoZero", "top", "Overlay"}));
}

TEST_F(WidgetListTest, HiddenObjectsTheirChildrenAndObjectsWithoutARectAreLeftOut) {
    GameObject& canvas = widget("Canvas");
    GameObject& screen = widget("screenPause", &canvas);
    widget("btnStatePlay", &screen);
    GameObject& group = engine.createObject("group", &canvas);  // no rect, but its child has one
    widget("inGroup", &group);
    // btnStatePlay stays active itself but is left out along with its parent.
    screen.setActive(false);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Canvas", "inGroup"}));
}

TEST_F(WidgetListTest, ADisabledImageIsNotDrawnButTheTextBesideItIs) {
    GameObject& o = widget("bar");
    // Switches off the component, not the object, so the text is still collected.
    o.addComponent<Image>().setEnabled(false);
    o.addComponent<Text>().text = "HEALTH";
    auto list = items();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, HudItem::Kind::Text);
    EXPECT_EQ(list[0].text, "HEALTH");
}

TEST_F(WidgetListTest, AnImageIsDrawnUnderItsTextWithItsFill) {
    GameObject& o = widget("barFood");
    Image& image = o.addComponent<Image>();
    image.color = {0, 1, 0, 1};
    image.fillAmount = 0.25f;
    image.fillMethod = FillMethod::Vertical;
    o.addComponent<Text>().text = "FOOD";
    auto list = items();
    // One object gives two items, and the later one is drawn on top.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, HudItem::Kind::Panel);
    EXPECT_FLOAT_EQ(list[0].fill, 0.25f);
    EXPECT_EQ(list[0].fillMethod, HudItem::Fill::Vertical);
    EXPECT_EQ(list[0].colour, (Color{0, 1, 0, 1}));
    EXPECT_EQ(list[1].kind, HudItem::Kind::Text);
}

TEST_F(WidgetListTest, AButtonShowsItsLabelElseItsNameUnlessATextSitsOnIt) {
    widget("btnFly").addComponent<Button>().label = "FLY";
    widget("btnGrnd").addComponent<Button>();
    GameObject& withText = widget("btnHeal");
    withText.addComponent<Button>();
    // The caption is a child with an item of its own. The button's text is left empty so that the
    // words aren't drawn twice.
    widget("caption", &withText).addComponent<Text>().text = "HEAL";
    auto list = items();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].text, "FLY");
    EXPECT_EQ(list[1].text, "btnGrnd");
    EXPECT_EQ(list[2].text, "");
    EXPECT_EQ(list[3].text, "HEAL");
}

TEST_F(WidgetListTest, AButtonCarriesItsKeyHintItsStateAndItsImagesLook) {
    GameObject& o = widget("btnFly");
    Button& b = o.addComponent<Button>();
    b.interactable = false;
    o.addComponent<Image>().color = {1, 0, 0, 1};
    KeyBindings keys;
    keys.bind("btnFly", Key::F);
    auto list = items(&keys);
    // The image makes no panel of its own here: the button takes over its colour and the two
    // become one item.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, HudItem::Kind::Button);
    EXPECT_EQ(list[0].keyHint, "F");
    EXPECT_FALSE(list[0].interactable);
    EXPECT_EQ(list[0].colour, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(list[0].id.empty());
    // Only a key was bound, so there is nothing to show for a pad.
    EXPECT_EQ(WidgetList::collect(engine, kScreen, &keys, InputDevice::Gamepad)[0].keyHint, "");
    // KeyBindings itself would answer "F" for touch; it is the list that leaves the hint out.
    EXPECT_EQ(WidgetList::collect(engine, kScreen, &keys, InputDevice::Touch)[0].keyHint, "") << "a finger has no keys";
}

TEST_F(WidgetListTest, RectsFollowTheWindowSize) {
    GameObject& o = widget("btnFly");
    UiRect& r = *o.getComponent<UiRect>();
    r.anchor = Anchor::BottomRight;
    r.offset = {-20, -20};
    r.size = {150, 70};
    o.addComponent<Button>();
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{800, 600}}) {
        auto list = WidgetList::collect(engine, screen);
        ASSERT_EQ(list.size(), 1u);
        float s = UiRect::uiScale(screen);
        // x + w is the right edge. The offset of -20 from the bottom right corner keeps a gap that
        // grows with the scale, as the size does.
        EXPECT_NEAR(list[0].x + list[0].w, screen.x - 20 * s, 1e-3) << screen.x;
        EXPECT_NEAR(list[0].y + list[0].h, screen.y - 20 * s, 1e-3) << screen.x;
        EXPECT_NEAR(list[0].w, 150 * s, 1e-3);
    }
}

TEST_F(WidgetListTest, ClickingAnItemTapsItsButtonOnlyWhileItCanBeTapped) {
    GameObject& panel = widget("screenPause");
    panel.setActive(false);
    GameObject& o = widget("btnChangeState_Pause");
    Button& b = o.addComponent<Button>();
    ButtonAction show;
    show.target = &panel;
    show.show = true;
    b.onClick.push_back(show);
    // Collected once and used for all the clicks below. The item was made while the button could
    // be tapped, so the refusal that follows shows that click asks the button and not the copy in
    // the item.
    auto list = items();
    ASSERT_EQ(list.size(), 1u);
    b.interactable = false;
    EXPECT_FALSE(WidgetList::click(list[0]));
    EXPECT_FALSE(panel.activeSelf());
    b.interactable = true;
    EXPECT_TRUE(WidgetList::click(list[0]));
    EXPECT_TRUE(panel.activeSelf());
    engine.destroy(o);
    engine.tick(0.025);
    // The item has outlived its button, and clicking it has to be harmless.
    EXPECT_FALSE(WidgetList::click(list[0]));
}

TEST_F(WidgetListTest, AJoystickShowsTheValueItIsHeldAt) {
    GameObject& o = widget("joystick");
    Joystick& j = o.addComponent<Joystick>();
    j.radius = 80;
    j.drag({0.5f, -0.25f});
    // Twice the 1280 x 720 reference, so the radius of 80 becomes 160 pixels while the stick's
    // value stays as it is.
    auto list = WidgetList::collect(engine, {2560, 1440});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, HudItem::Kind::Joystick);
    EXPECT_EQ(list[0].stick, (Vec2{0.5f, -0.25f}));
    EXPECT_FLOAT_EQ(list[0].radius, 160);
}

// A phone (a touch screen under 600 CSS pixels on its shorter side) is laid out on a smaller
// reference, held either way; a desktop window and a large touch screen keep the 1280 x 720 one.
TEST(UiLayoutTest, APhonesScreenIsLaidOutBiggerHeldEitherWay) {
    struct Case {
        Vec2 screen;
        float pixelsPerPoint;
        bool touch;
        UiLayout::Form form;
        // Wide takes the smaller of width / 1280 and height / 720, so that the whole layout fits:
        // 2048 x 1536 gives 1.6, not 2.13. A phone divides its longer side by 1150, so turning it
        // keeps the scale at about 2.2. At 3 pixels a point 2532 x 1170 is 844 x 390, under the
        // limit of 600, but it counts as a phone only with touch.
        float scale;
    } cases[] = {
        {{1280, 720}, 1, false, UiLayout::Form::Wide, 1},
        {{2532, 1170}, 3, false, UiLayout::Form::Wide, 1170 / 720.0f},
        {{2532, 1170}, 3, true, UiLayout::Form::Phone, 2532 / 1150.0f},
        {{1170, 2532}, 3, true, UiLayout::Form::Upright, 2532 / 1150.0f},
        {{2048, 1536}, 2, true, UiLayout::Form::Wide, 2048 / 1280.0f},
    };
    for (const Case& c : cases) {
        UiLayout layout = UiLayout::of(c.screen, c.pixelsPerPoint, c.touch);
        EXPECT_EQ(layout.form, c.form) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(layout.scale, c.scale, 1e-3) << c.screen.x << "x" << c.screen.y;
        // 48 points at the screen's density, 144 pixels at 3, and no minimum without touch.
        EXPECT_FLOAT_EQ(layout.minTouch, c.touch ? 48 * c.pixelsPerPoint : 0);
    }
}

// On a touch screen a small button is pressed in a finger-sized area, parted halfway from a
// neighbour's and kept on the screen; a phone's placement moves it, or leaves it out.
TEST_F(WidgetListTest, OnATouchScreenSmallButtonsArePressedInFingerSizedAreasThatNeverMeet) {
    auto button = [&](const char* name, Vec2 offset) -> UiRect& {
        GameObject& o = widget(name);
        UiRect& r = *o.getComponent<UiRect>();
        r.anchor = Anchor::TopLeft;
        r.offset = offset;
        r.size = {30, 30};
        o.addComponent<Button>();
        return r;
    };
    // The two span 0 to 30 and 40 to 70 across. Widened to 48, each gains 9 a side: -9 to 39 and
    // 31 to 79. The first is cut at the screen's edge, and the overlap is split at 35, the middle
    // of the gap.
    button("left", {0, 100});
    UiRect& right = button("right", {40, 100});
    Screen& screen = engine.system<Screen>();
    std::vector<HudItem> plain = items();
    EXPECT_EQ(plain[0].touchMax - plain[0].touchMin, (Vec2{30, 30})) << "no touch, no larger area";
    screen.touch = true;
    std::vector<HudItem> list = items();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0].touchMin.x, 0) << "kept on the screen";
    EXPECT_FLOAT_EQ(list[0].touchMax.x, 35) << "parted halfway between the buttons";
    EXPECT_FLOAT_EQ(list[1].touchMin.x, 35);
    EXPECT_FLOAT_EQ(list[1].touchMax.x, 40 + 30 + 9);
    EXPECT_FLOAT_EQ(list[0].touchMax.y - list[0].touchMin.y, 48);
    // Right of 70 and above 100, so outside the drawn button but within 35 to 79 and 91 to 139.
    EXPECT_TRUE(list[1].touches({76, 96})) << "beside the drawn button";
    // A phone's screen (1280 x 720 at 2 pixels a CSS pixel): its placements apply.
    screen.pixelsPerPoint = 2;
    // The phone placement is optional and has to be created before its fields are set.
    right.phone.emplace();
    right.phone->offset = Vec2{200, 100};
    list = items();
    ASSERT_EQ(list.size(), 2u);
    // The longer side over the phone reference, about 1.11, which puts the button near x 223.
    float scale = 1280 / 1150.0f;
    EXPECT_NEAR(list[1].x, 200 * scale, 1e-3);
    right.phone->hidden = true;
    EXPECT_EQ(items().size(), 1u);
}
