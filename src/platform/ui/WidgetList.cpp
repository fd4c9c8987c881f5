/*
 * Flattens the scene's widgets into a list of HudItems for one frame and fits the touch areas of
 * its buttons. collect() works in a fixed order: drawOrder walks the tree, hiddenOn drops what
 * this form of screen leaves out, addItems turns each object's enabled components into items,
 * panels mark what they cover, and only then are touch areas grown and parted. A later item lies
 * above an earlier one, and the covering step relies on that. Nothing is kept here between calls.
 */
#include "platform/ui/WidgetList.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/view/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/KeyBindings.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace bl {

namespace {

bool shown(const GameObject& o) { return o.isLive() && !o.isBeingRemoved() && o.activeInHierarchy(); }

template <class T> T* enabledComponent(const GameObject& o) {
    T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

int orderOf(const GameObject& o) {
    const UiRect* r = o.getComponent<UiRect>();
    return r ? r->order : 0;
}

// An object without a UiRect adds nothing itself, but its children are still visited; one that is
// not shown takes its whole subtree with it.
void visit(const GameObject& o, std::vector<const GameObject*>& out) {
    if (!shown(o)) return;
    if (o.getComponent<UiRect>()) out.push_back(&o);
    const auto& kids = o.transform().children();
    if (kids.empty()) return;
    // Each child's order looked up once, not at every comparison: this walks the whole scene
    // twice a frame.
    std::vector<std::pair<int, const GameObject*>> children;
    children.reserve(kids.size());
    for (const Transform* t : kids) children.emplace_back(orderOf(t->gameObject()), &t->gameObject());
    // Stable, so siblings of equal order stay in scene order: orders 1, 0, 1 give the second
    // child, then the first, then the third.
    std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& child : children) visit(*child.second, out);
}

HudItem::Align alignOf(TextAlign a) {
    switch (a) {
        case TextAlign::Left: return HudItem::Align::Left;
        case TextAlign::Right: return HudItem::Align::Right;
        default: return HudItem::Align::Centre;
    }
}

HudItem::Fill fillOf(FillMethod m) {
    switch (m) {
        case FillMethod::Vertical: return HudItem::Fill::Vertical;
        case FillMethod::Radial: return HudItem::Fill::Radial;
        default: return HudItem::Fill::Horizontal;
    }
}

HudItem placed(HudItem::Kind kind, const GameObject& o, const ScreenRect& r) {
    HudItem item;
    item.kind = kind;
    item.object = &o;
    item.x = r.x;
    item.y = r.y;
    item.w = r.w;
    item.h = r.h;
    // The touch area starts as the rect itself; only uncovered buttons on a touch screen have it
    // changed later, by fitTouchAreas.
    item.touchMin = {r.x, r.y};
    item.touchMax = {r.x + r.w, r.y + r.h};
    return item;
}

// A button with no label of its own and no text on it or its children shows its object's name.
bool hasText(const GameObject& o) {
    if (o.getComponent<Text>()) return true;
    for (const Transform* t : o.transform().children())
        if (t->gameObject().activeSelf() && t->gameObject().getComponent<Text>()) return true;
    return false;
}

// The address is unique among live objects and needs no counter, but a later object may reuse it.
std::string idOf(const GameObject& o) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%p", static_cast<const void*>(&o));
    return buf;
}

// One object may give several items, and the order of the blocks below is their order in the list.
// The object must have a UiRect, which drawOrder ensures.
void addItems(const GameObject& o, const UiLayout& layout, const KeyBindings* keys, InputDevice device, std::vector<HudItem>& out) {
    const UiRect& rect = *o.getComponent<UiRect>();
    ScreenRect r = rect.screenRect(layout);
    float scale = layout.scale;
    Image* image = enabledComponent<Image>(o);
    // A button takes the image's colour and rounding into its own item, so no separate panel is
    // made for that image; without one it gets a default colour and corner.
    if (Button* button = enabledComponent<Button>(o)) {
        HudItem item = placed(HudItem::Kind::Button, o, r);
        item.button = button;
        item.interactable = button->interactable;
        item.id = idOf(o);
        item.text = !button->label.empty() ? button->label : (hasText(o) ? "" : o.name());
        if (image) {
            item.colour = image->color;
            item.rounding = image->cornerRadius * scale;
        } else {
            item.colour = {0.2f, 0.55f, 0.9f, 1};
            item.rounding = 12 * scale;
        }
        // A finger has no keys to be told of.
        if (keys && device != InputDevice::Touch) item.keyHint = keys->hintFor(o.name(), device);
        out.push_back(std::move(item));
    } else if (image) {
        HudItem item = placed(HudItem::Kind::Panel, o, r);
        item.colour = image->color;
        item.fill = image->fillAmount;
        item.fillMethod = fillOf(image->fillMethod);
        item.rounding = image->cornerRadius * scale;
        item.picture = image->sprite;
        item.catchesPointer = image->raycastTarget;
        item.renderTexture = image->texture;
        out.push_back(std::move(item));
    }
    if (Text* text = enabledComponent<Text>(o); text && !text->text.empty()) {
        HudItem item = placed(HudItem::Kind::Text, o, r);
        item.text = layout.touch && !text->touchText.empty() ? text->touchText : text->text;
        item.textSize = text->fontSize * scale;
        item.textColour = text->color;
        item.align = alignOf(text->alignment);
        out.push_back(std::move(item));
    }
    if (ColorPicker* picker = enabledComponent<ColorPicker>(o)) {
        HudItem item = placed(HudItem::Kind::ColorPicker, o, r);
        item.picker = picker;
        item.marker = picker->marker();
        item.rounding = 6 * scale;
        out.push_back(std::move(item));
    }
    if (Joystick* stick = enabledComponent<Joystick>(o)) {
        HudItem item = placed(HudItem::Kind::Joystick, o, r);
        if (const auto& at = stick->heldAt()) {
            // The drawn rect is recentred on the thumb, while touchMin and touchMax keep the
            // stick's resting place.
            item.x = at->x - item.w / 2;
            item.y = at->y - item.h / 2;
        }
        item.joystick = stick;
        item.stick = {stick->horizontal(), stick->vertical()};
        item.radius = stick->radius * scale;
        out.push_back(std::move(item));
    }
}

bool hiddenOn(const GameObject& o, const UiLayout& layout) {
    // Starts at the object itself and climbs to the root, since hiding a widget hides everything
    // in it.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (const UiRect* r = t->gameObject().getComponent<UiRect>(); r && r->hiddenOn(layout)) return true;
    return false;
}

// A button smaller than a finger is pressed in a finger-sized area round it, kept on the screen.
void growTouchArea(HudItem& item, const UiLayout& layout) {
    for (int axis = 0; axis < 2; ++axis) {
        float lo = axis ? item.y : item.x, size = axis ? item.h : item.w, room = axis ? layout.screen.y : layout.screen.x;
        // Capping at the screen's length keeps room - grown from going negative, as std::clamp
        // needs its bounds in order.
        float grown = std::min(std::max(size, layout.minTouch), room);
        // With minTouch 144, a button at x = 10 and 60 wide would start at -32; it is slid to 0
        // and ends at 144. The min and max below keep the whole button in its area even where it
        // runs off the screen.
        float start = std::clamp(lo + size / 2 - grown / 2, 0.0f, room - grown);
        (axis ? item.touchMin.y : item.touchMin.x) = std::min(start, lo);
        (axis ? item.touchMax.y : item.touchMax.x) = std::max(start + grown, lo + size);
    }
}

// Two grown areas that meet are parted halfway between the buttons, along the axis that parts them.
void partTouchAreas(HudItem& a, HudItem& b) {
    bool meet = a.touchMin.x < b.touchMax.x && b.touchMin.x < a.touchMax.x && a.touchMin.y < b.touchMax.y &&
                b.touchMin.y < a.touchMax.y;
    if (!meet) return;
    // A gap is positive when the buttons stand apart on that axis and negative when they overlap
    // on it: spans 100 to 160 and 180 to 240 give 20.
    float gapX = std::max(b.x - (a.x + a.w), a.x - (b.x + b.w));
    float gapY = std::max(b.y - (a.y + a.h), a.y - (b.y + b.h));
    if (gapX < 0 && gapY < 0) return;  // the buttons themselves overlap: the first asked takes the press
    // The axis with the wider gap does the parting: buttons side by side in a row have a negative
    // gapY, so they are cut along x.
    bool across = gapX >= gapY;
    HudItem& first = (across ? a.x < b.x : a.y < b.y) ? a : b;
    HudItem& second = &first == &a ? b : a;
    if (across) {
        // Spans 100 to 160 and 180 to 240 are parted at 170. The min and max only ever shrink an
        // area, so cuts already made for other neighbours hold.
        float m = (first.x + first.w + second.x) / 2;
        first.touchMax.x = std::min(first.touchMax.x, m);
        second.touchMin.x = std::max(second.touchMin.x, m);
    } else {
        float m = (first.y + first.h + second.y) / 2;
        first.touchMax.y = std::min(first.touchMax.y, m);
        second.touchMin.y = std::max(second.touchMin.y, m);
    }
}

void fitTouchAreas(std::vector<HudItem>& items, const UiLayout& layout) {
    if (layout.minTouch <= 0) return;
    std::vector<HudItem*> pressable;
    for (HudItem& item : items)
        if (item.kind == HudItem::Kind::Button && !item.covered) {
            growTouchArea(item, layout);
            pressable.push_back(&item);
        }
    // Every area has grown by now; parting during the growth would miss neighbours still at their
    // old size.
    for (size_t i = 0; i < pressable.size(); ++i)
        for (size_t j = i + 1; j < pressable.size(); ++j) partTouchAreas(*pressable[i], *pressable[j]);
}

}  // namespace

UiLayout WidgetList::layout(const Engine& engine, Vec2 screen) {
    const Screen* display = engine.findSystem<Screen>();
    return display ? UiLayout::of(screen, display->pixelsPerPoint, display->touch) : UiLayout::of(screen);
}

std::vector<const GameObject*> WidgetList::drawOrder(const Engine& engine) {
    std::vector<const GameObject*> out;
    for (const GameObject* o : engine.allObjects())
        if (!o->transform().parent()) visit(*o, out);
    return out;
}

std::vector<HudItem> WidgetList::collect(const Engine& engine, Vec2 screen, const KeyBindings* keys, InputDevice device) {
    std::vector<HudItem> items;
    UiLayout shape = layout(engine, screen);
    for (const GameObject* o : drawOrder(engine))
        if (!hiddenOn(*o, shape)) addItems(*o, shape, keys, device, items);
    // A screen over the HUD (a pause screen, an advert) takes the pointer from what it covers.
    for (size_t j = 0; j < items.size(); ++j) {
        if (items[j].kind != HudItem::Kind::Panel || !items[j].catchesPointer) continue;
        // Only items before the panel lie under it. The test is on the centre, so a button
        // overlapped just at its edge can still be pressed.
        for (size_t i = 0; i < j; ++i)
            if ((items[i].kind == HudItem::Kind::Button || items[i].kind == HudItem::Kind::Joystick) &&
                items[j].contains(items[i].centre()))
                items[i].covered = true;
    }
    // Must follow the covering pass: covered buttons are skipped, so they neither grow nor cut
    // into the areas of the buttons above them.
    fitTouchAreas(items, shape);
    return items;
}

bool WidgetList::click(const HudItem& item) {
    Button* b = item.button.get();
    return b && b->click();
}

}  // namespace bl
