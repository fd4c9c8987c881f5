// Fuzzes the input-script parser: a script either parses into commands whose values lie within
// their travel, or fails with a usage error naming the line. Anything else is a finding.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/app/InputScript.h"
#include "platform/app/RunOptions.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    bl::InputScript script;
    try {
        script = bl::InputScript::parse(text, "fuzz.input");
    } catch (const bl::UsageError& e) {
        if (std::string(e.what()).rfind("fuzz.input:", 0) != 0) std::abort();
        return 0;
    }
    for (const auto& c : script.commands()) {
        if (!std::isfinite(c.time) || c.time < 0) std::abort();
        if (!(std::fabs(c.x) <= 1 && std::fabs(c.y) <= 1)) std::abort();
    }
    bl::Engine engine;
    script.apply(engine);
    engine.tick(1.0 / 40);
    return 0;
}
