// The game in a browser page: the page's frame callback plays one engine frame per browser
// frame, and the page reads the run's report through birdlands_report().
#include <emscripten.h>

#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "platform/app/Runner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/GameWindow.h"
#include "platform/render/Window.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/WidgetList.h"

namespace {

struct WebGame {
    bl::Runner runner;
    bl::GameWindow window;
    std::string report;
    std::string widgets;
};

// The page holds one game for as long as it is open; main returns while it plays on.
WebGame& game() {
    static WebGame web;
    return web;
}

void frame(void*) {
    WebGame& web = game();
    if (web.runner.step()) return;
    emscripten_cancel_main_loop();
    web.report = web.runner.currentReport().dump();
    int code = web.runner.finish();
    EM_ASM({ if (Module.gameEnded) Module.gameEnded($0); }, code);
}

}  // namespace

// The report of the run as it stands (the same JSON as --report), for the page's scripts.
extern "C" EMSCRIPTEN_KEEPALIVE const char* birdlands_report() {
    WebGame& web = game();
    nlohmann::ordered_json r = web.runner.currentReport();
    if (!r.is_null()) web.report = r.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return web.report.c_str();
}

// What a finger can reach on the screen now, for the page's scripts: each button, joystick
// and colour picker by its object's name, in drawable pixels: [{"name", "kind", "x", "y", "w",
// "h", "enabled", "touch": [x, y, w, h]}], `touch` where a finger presses it; a picker adds
// "marker": [x, y], its marker's place across it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* birdlands_widgets() {
    WebGame& web = game();
    nlohmann::json list = nlohmann::json::array();
    bl::Engine* engine = web.runner.engine();
    if (engine && web.window.window()) {
        bl::Vec2 screen{float(web.window.window()->width()), float(web.window.window()->height())};
        for (const bl::HudItem& item : bl::WidgetList::collect(*engine, screen)) {
            bool button = item.kind == bl::HudItem::Kind::Button;
            bool picker = item.kind == bl::HudItem::Kind::ColorPicker;
            if (!button && !picker && item.kind != bl::HudItem::Kind::Joystick) continue;
            nlohmann::json entry = {{"name", item.object ? item.object->name() : ""},
                            {"kind", button ? "button" : picker ? "picker" : "joystick"},
                            {"x", item.x}, {"y", item.y}, {"w", item.w}, {"h", item.h},
                            {"enabled", item.interactable && !item.covered},
                            {"touch", {item.touchMin.x, item.touchMin.y, item.touchMax.x - item.touchMin.x,
                                       item.touchMax.y - item.touchMin.y}}};
            if (picker) entry["marker"] = {item.marker.x, item.marker.y};
            list.push_back(std::move(entry));
        }
    }
    web.widgets = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return web.widgets.c_str();
}

// The page went out of sight or is closing.
// The store goes to the browser's storage even when the flush found nothing new: a copy that
// failed before gets another try.
extern "C" EMSCRIPTEN_KEEPALIVE void birdlands_save() {
    game().runner.saveNow();
    EM_ASM({ if (Module.savesFlushed) Module.savesFlushed(); });
}

int main(int argc, char** argv) {
    WebGame& web = game();
    registerGame(web.runner);
    web.runner.addReportSection("render", [](bl::Engine&) { return game().window.report(); });
    // The store's file lives in memory until the page copies it to the browser's storage.
    web.runner.onEngineReady([](bl::Engine& engine) {
        engine.system<bl::SaveKeeper>().values().setFlushListener([] { EM_ASM({ if (Module.savesFlushed) Module.savesFlushed(); }); });
    });
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto code = web.runner.start(args, &web.window, "/assets")) {
        EM_ASM({ if (Module.gameEnded) Module.gameEnded($0); }, *code);
        return *code;
    }
    emscripten_set_main_loop_arg(frame, nullptr, 0, false);
    return 0;
}
