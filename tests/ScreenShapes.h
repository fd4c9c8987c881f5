#pragma once
// The screens the HUD is laid out for: desktop windows, and a phone (390 x 844 CSS pixels at
// device scale 3) held sideways and upright. Layout tests run each screen through these, and on
// the phones check that a finger can press every button.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/view/HudItem.h"
#include "platform/view/Screen.h"

namespace bl::test {

struct ScreenShape {
    Vec2 size;               // drawable pixels
    float pixelsPerPoint = 1;
    bool touch = false;

    std::string name() const {
        std::string s = std::to_string(int(size.x / pixelsPerPoint)) + "x" + std::to_string(int(size.y / pixelsPerPoint));
        return touch ? "phone " + s : s;
    }
    // Lays the engine's widgets out for this screen from now on.
    void use(Engine& engine) const {
        Screen& screen = engine.system<Screen>();
        screen.pixelsPerPoint = pixelsPerPoint;
        screen.touch = touch;
    }
};

inline const std::vector<ScreenShape>& desktopShapes() {
    static const std::vector<ScreenShape> shapes = {{{1280, 720}}, {{800, 600}}, {{1000, 700}}, {{480, 720}},
                                                    {{2532, 1170}}, {{1170, 2532}}};
    return shapes;
}

inline const std::vector<ScreenShape>& phoneShapes() {
    static const std::vector<ScreenShape> shapes = {{{2532, 1170}, 3, true}, {{1170, 2532}, 3, true}};
    return shapes;
}

inline std::vector<ScreenShape> allShapes() {
    std::vector<ScreenShape> all = desktopShapes();
    all.insert(all.end(), phoneShapes().begin(), phoneShapes().end());
    return all;
}

// Every button a finger can press now (shown, not under another screen) has a touch area of at
// least 48 CSS pixels each way, on the screen and clear of every other's.
inline void expectFingerSizedButtons(const std::vector<HudItem>& items, const ScreenShape& shape) {
    const float least = 48 * shape.pixelsPerPoint - 0.5f;
    std::vector<const HudItem*> buttons;
    for (const HudItem& item : items)
        if (item.kind == HudItem::Kind::Button && !item.covered) buttons.push_back(&item);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const HudItem& b = *buttons[i];
        Vec2 size = b.touchMax - b.touchMin;
        EXPECT_TRUE(size.x >= least && size.y >= least)
            << shape.name() << ": " << b.object->name() << " is pressed in " << size.x / shape.pixelsPerPoint << " x "
            << size.y / shape.pixelsPerPoint << " CSS px";
        EXPECT_TRUE(b.touchMin.x >= 0 && b.touchMin.y >= 0 && b.touchMax.x <= shape.size.x + 0.5f &&
                    b.touchMax.y <= shape.size.y + 0.5f)
            << shape.name() << ": " << b.object->name() << " is pressed off the screen";
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const HudItem& c = *buttons[j];
            bool meet = b.touchMin.x < c.touchMax.x - 0.5f && c.touchMin.x < b.touchMax.x - 0.5f &&
                        b.touchMin.y < c.touchMax.y - 0.5f && c.touchMin.y < b.touchMax.y - 0.5f;
            EXPECT_FALSE(meet) << shape.name() << ": " << b.object->name() << " and " << c.object->name()
                               << " are pressed in one place";
        }
    }
}

// The box a line of text takes, measured as the HUD's font draws capitals, digits and the rest.
struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

inline float textWidth(const std::string& line, float size) {
    float w = 0;
    for (char c : line) {
        unsigned char u = static_cast<unsigned char>(c);
        w += size * (c == ' ' ? 0.3f : (std::isupper(u) || std::isdigit(u)) ? 0.62f : 0.5f);
    }
    return w;
}

inline Box textBox(const HudItem& item) {
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    while (start <= item.text.size()) {
        size_t end = item.text.find('\n', start);
        if (end == std::string::npos) end = item.text.size();
        widest = std::max(widest, textWidth(item.text.substr(start, end - start), item.textSize));
        ++lines;
        start = end + 1;
    }
    float h = lines * item.textSize * 1.15f;
    float x = item.align == HudItem::Align::Left    ? item.x
              : item.align == HudItem::Align::Right ? item.x + item.w - widest
                                                    : item.x + (item.w - widest) / 2;
    float y = item.y + (item.h - h) / 2;
    return {x, y, x + widest, y + h};
}

inline bool inside(const GameObject* a, const GameObject* b) {
    for (const Transform* t = &a->transform(); t; t = t->parent())
        if (&t->gameObject() == b) return true;
    return false;
}

// Every text and button under one of `roots` stays on the screen and clear of the others (a widget
// and the ones inside it may overlap, and so may the texts on one button, such as a number and LOCKED).
inline void expectClearLayout(const std::vector<HudItem>& items, const ScreenShape& shape,
                              const std::vector<const GameObject*>& roots, const std::string& what) {
    std::vector<std::pair<const HudItem*, Box>> boxes;
    for (const HudItem& item : items) {
        if (std::none_of(roots.begin(), roots.end(), [&](const GameObject* r) { return inside(item.object, r); })) continue;
        if (item.kind == HudItem::Kind::Text && !item.text.empty()) boxes.push_back({&item, textBox(item)});
        if (item.kind == HudItem::Kind::Button || item.kind == HudItem::Kind::ColorPicker)
            boxes.push_back({&item, {item.x, item.y, item.x + item.w, item.y + item.h}});
    }
    auto onOneButton = [&](const GameObject* a, const GameObject* c) {
        for (const HudItem& item : items)
            if (item.kind == HudItem::Kind::Button && inside(a, item.object) && inside(c, item.object)) return true;
        return false;
    };
    Vec2 size = shape.size;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i].second;
        EXPECT_TRUE(b.x0 >= -1 && b.y0 >= -1 && b.x1 <= size.x + 1 && b.y1 <= size.y + 1)
            << what << " " << shape.name() << ": " << boxes[i].first->object->name() << " leaves the window";
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const GameObject* a = boxes[i].first->object;
            const GameObject* c = boxes[j].first->object;
            if (inside(a, c) || inside(c, a) || onOneButton(a, c)) continue;
            EXPECT_FALSE(b.overlaps(boxes[j].second))
                << what << " " << shape.name() << ": " << a->name() << " \"" << boxes[i].first->text << "\" overlaps "
                << c->name() << " \"" << boxes[j].first->text << "\"";
        }
    }
}

}  // namespace bl::test
