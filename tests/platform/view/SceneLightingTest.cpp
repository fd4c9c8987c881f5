/*
 * Checks how a scene's environment block in JSON becomes the Lighting values for the renderer.
 * Each test hands fromJson a parsed block and a file name that is used in error messages. Keys
 * that are left out keep their defaults, the fog mode can be inferred from the other fog keys, and
 * a wrong key or value raises a ContentError.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentError.h"
#include "platform/view/SceneLighting.h"

using namespace bl;
using nlohmann::json;

namespace {

// Gives the ContentError's message, or an empty string if the block was accepted, which then fails
// the caller's search.
std::string readError(const json& block) {
    try {
        SceneLighting::fromJson(block, "scenes/game.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(SceneLighting, EveryKeyOfTheBlockReachesTheLighting) {
    Lighting l = SceneLighting::fromJson(json::parse(R"({
        "skyTop": "#336699", "skyHorizon": [0.9, 0.8, 0.7], "sunDirection": [1, -2, 0.5],
        "sunColor": [1, 0.5, 0.25], "sunIntensity": 1.2, "sunDisc": false, "ambient": "#808080",
        "ambientIntensity": 0.4, "exposure": 0.6, "fogMode": "Exp", "fogColor": [0.1, 0.2, 0.3],
        "fogDensity": 0.02, "fogStart": 10, "fogEnd": 90, "comment": "noon"})"),
                                         "game.json");
    // Hex pairs are divided by 255: the green of #336699 is 0x66, or 102, which gives 0.4.
    EXPECT_NEAR(l.skyTop.g, 0x66 / 255.0f, 1e-6);
    // Colours may also be three numbers from 0 to 1; alpha is then filled in as 1.
    EXPECT_EQ(l.skyHorizon, (Color{0.9f, 0.8f, 0.7f, 1}));
    EXPECT_EQ(l.sunDirection, (Vec3{1, -2, 0.5f}));
    EXPECT_EQ(l.sunColour, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_FLOAT_EQ(l.sunIntensity, 1.2f);
    EXPECT_FALSE(l.sunDisc);
    EXPECT_NEAR(l.ambientColour.r, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(l.ambientIntensity, 0.4f);
    EXPECT_FLOAT_EQ(l.exposure, 0.6f);
    EXPECT_EQ(l.fog.mode, FogMode::Exp);
    EXPECT_EQ(l.fog.colour, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(l.fog.density, 0.02f);
    EXPECT_FLOAT_EQ(l.fog.start, 10);
    EXPECT_FLOAT_EQ(l.fog.end, 90);
}

TEST(SceneLighting, FogValuesWithoutAModePickTheFogTheyDescribe) {
    // A density alone means Exp2, not Exp, so a scene that wants plain Exp has to name it as in
    // the first test.
    EXPECT_EQ(SceneLighting::fromJson(json::parse(R"({"fogDensity": 0.01})"), "f").fog.mode, FogMode::Exp2);
    EXPECT_EQ(SceneLighting::fromJson(json::parse(R"({"fogStart": 50, "fogEnd": 300})"), "f").fog.mode, FogMode::Linear);
    // A mode that is written out wins over the one the density would suggest.
    EXPECT_EQ(SceneLighting::fromJson(json::parse(R"({"fogDensity": 0.01, "fogMode": "None"})"), "f").fog.mode,
              FogMode::None);
    EXPECT_EQ(SceneLighting::fromJson(json::parse(R"({"skyTop": "#000000"})"), "f").fog.mode, FogMode::None);
}

TEST(SceneLighting, NoBlockGivesTheRenderersDefaults) {
    // A default-made json is null, which stands for a scene without the block; the array in the
    // next test is refused instead.
    Lighting l = SceneLighting::fromJson(json(), "f");
    Lighting defaults;
    EXPECT_EQ(l.skyTop, defaults.skyTop);
    EXPECT_FLOAT_EQ(l.exposure, defaults.exposure);
    EXPECT_EQ(l.fog.mode, defaults.fog.mode);
}

TEST(SceneLighting, AWrongKeyOrValueNamesTheSceneFileAndTheKey) {
    struct Case {
        const char* block;
        const char* message;
    };
    // The messages start their path at /environment although only the block itself is passed in.
    // The unknown key case also shows that a misspelt key is an error and not silently skipped.
    const Case cases[] = {
        {R"({"skyTopp": "#000000"})", "scenes/game.json: /environment/skyTopp: unknown key \"skyTopp\""},
        {R"({"exposure": "bright"})", "scenes/game.json: /environment/exposure: expected a number"},
        {R"({"sunDirection": [0, 1]})", "scenes/game.json: /environment/sunDirection: expected [x, y, z]"},
        {R"({"fogMode": "Thick"})", "scenes/game.json: /environment/fogMode: expected \"None\""},
        {R"({"sunDisc": 1})", "scenes/game.json: /environment/sunDisc: expected true or false"},
        {R"([1, 2])", "scenes/game.json: /environment: expected an object"},
    };
    for (const Case& c : cases) {
        std::string error = readError(json::parse(c.block));
        EXPECT_NE(error.find(c.message), std::string::npos) << c.block << " -> " << error;
    }
}
