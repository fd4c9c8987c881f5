/*
 * Fills a Lighting from JSON, starting from the defaults and looking up each key in a table of
 * small setters. The value readers report a bad value as a FieldError that knows nothing of its
 * place; fromJson catches it and throws a ContentError with the file and the key's path. The fog
 * mode is worked out last, since it depends on which keys the whole block holds.
 */
#include "platform/view/SceneLighting.h"

#include <functional>
#include <map>

#include "platform/content/ContentError.h"
#include "platform/content/FieldCodec.h"

namespace bl {

namespace {

using Setter = std::function<void(Lighting&, const json&)>;

bool boolOf(const json& v) {
    if (!v.is_boolean()) throw FieldError{std::string("expected true or false, got ") + jsonTypeName(v)};
    return v.get<bool>();
}

Vec3 vectorOf(const json& v) {
    auto n = numbersOf(v, 3, 3, "[x, y, z]");
    return {n[0], n[1], n[2]};
}

FogMode fogModeOf(const json& v) {
    static const std::map<std::string, FogMode> modes = {
        {"None", FogMode::None}, {"Linear", FogMode::Linear}, {"Exp", FogMode::Exp}, {"Exp2", FogMode::Exp2}};
    // Names match by exact case, so "linear" is refused. A value that is not a string falls
    // through to the same error.
    if (v.is_string())
        if (auto it = modes.find(v.get<std::string>()); it != modes.end()) return it->second;
    throw FieldError{"expected \"None\", \"Linear\", \"Exp\" or \"Exp2\""};
}

// Built once, at the first call. A new environment key needs an entry here, or fromJson rejects it
// as unknown; the JSON names and the Lighting fields differ in places, as with "sunColor" and
// sunColour.
const std::map<std::string, Setter>& setters() {
    static const std::map<std::string, Setter> table = {
        {"skyTop", [](Lighting& l, const json& v) { l.skyTop = parseColor(v); }},
        {"skyHorizon", [](Lighting& l, const json& v) { l.skyHorizon = parseColor(v); }},
        {"sunDirection", [](Lighting& l, const json& v) { l.sunDirection = vectorOf(v); }},
        {"sunColor", [](Lighting& l, const json& v) { l.sunColour = parseColor(v); }},
        {"sunIntensity", [](Lighting& l, const json& v) { l.sunIntensity = numberOf(v); }},
        {"sunDisc", [](Lighting& l, const json& v) { l.sunDisc = boolOf(v); }},
        {"ambient", [](Lighting& l, const json& v) { l.ambientColour = parseColor(v); }},
        {"ambientIntensity", [](Lighting& l, const json& v) { l.ambientIntensity = numberOf(v); }},
        {"exposure", [](Lighting& l, const json& v) { l.exposure = numberOf(v); }},
        {"fogMode", [](Lighting& l, const json& v) { l.fog.mode = fogModeOf(v); }},
        {"fogColor", [](Lighting& l, const json& v) { l.fog.colour = parseColor(v); }},
        {"fogDensity", [](Lighting& l, const json& v) { l.fog.density = numberOf(v); }},
        {"fogStart", [](Lighting& l, const json& v) { l.fog.start = numberOf(v); }},
        {"fogEnd", [](Lighting& l, const json& v) { l.fog.end = numberOf(v); }},
    };
    return table;
}

}  // namespace

Lighting SceneLighting::fromJson(const json& block, const std::string& file) {
    Lighting lighting;
    if (block.is_null()) return lighting;
    if (!block.is_object()) throw ContentError(file, "/environment", "expected an object of sky, light and fog");
    for (auto it = block.begin(); it != block.end(); ++it) {
        if (it.key() == "comment") continue;
        auto setter = setters().find(it.key());
        std::string where = "/environment/" + it.key();
        if (setter == setters().end()) throw ContentError(file, where, "unknown key \"" + it.key() + "\"");
        try {
            setter->second(lighting, it.value());
        } catch (const FieldError& e) {
            throw ContentError(file, where, e.problem);
        }
    }
    // Fog values without a mode ask for fog: a density for the smooth falloff, else a range.
    if (!block.contains("fogMode")) {
        // Density wins when both are given: a fogDensity of 0.02 with a fogStart of 10 becomes
        // Exp2. An explicit "fogMode" skips this step, so "None" keeps the fog off whatever other
        // fog values stand beside it.
        if (block.contains("fogDensity")) lighting.fog.mode = FogMode::Exp2;
        else if (block.contains("fogStart") || block.contains("fogEnd")) lighting.fog.mode = FogMode::Linear;
    }
    return lighting;
}

}  // namespace bl
