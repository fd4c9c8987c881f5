#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "GameSession.h"
#include "SkipOrFail.h"

using namespace e2e;
using nlohmann::json;

namespace {

Picture shoot(const Scratch& s, const std::string& name, const std::string& assets) {
    Session session;
    session.scene = "canvascamera";
    session.save = s / "save";
    session.args = "--seconds 0.5 --width 1280 --height 720";
    session.assets = assets;
    Played p = playInWindow(s, name, session);
    EXPECT_EQ(p.result.exitCode, 0) << p.result.err;
    return std::move(p.picture);
}

int differs(const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The same scene drawn through the quarter-size texture and straight to the screen: the same
// picture, but every texel of the texture is a 4 x 4 block of screen pixels.
TEST(CanvasCameraRun, TheTexturedPictureIsTheDirectOneInCoarserPixels) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed");
    Scratch s;
    std::filesystem::copy(BIRDLANDS_SOURCE_ASSETS, s / "assets", std::filesystem::copy_options::recursive);
    json scene = json::parse(slurp(s / "assets/scenes/canvascamera.json"));
    for (json& o : scene["objects"])
        if (o["name"] == "Canvas") o["children"] = json::array();  // no canvas camera, no label
    std::filesystem::create_directories(s / "direct/scenes");
    std::filesystem::copy(s / "assets", s / "direct", std::filesystem::copy_options::recursive |
                                                          std::filesystem::copy_options::overwrite_existing);
    s.write("direct/scenes/canvascamera.json", scene.dump());

    Picture coarse = shoot(s, "coarse", (s / "assets").string());
    Picture direct = shoot(s, "direct", (s / "direct").string());
    ASSERT_TRUE(coarse.pixels && direct.pixels);
    ASSERT_EQ(coarse.width, 1280);
    ASSERT_EQ(direct.width, 1280);

    // Below the label: the two pictures agree block by block.
    long long total = 0, blocks = 0;
    for (int by = 160; by + 4 <= 720; by += 4)
        for (int bx = 0; bx + 4 <= 1280; bx += 4) {
            int sum[2][3] = {};
            for (int y = by; y < by + 4; ++y)
                for (int x = bx; x < bx + 4; ++x)
                    for (int c = 0; c < 3; ++c) {
                        sum[0][c] += coarse.at(x, y)[c];
                        sum[1][c] += direct.at(x, y)[c];
                    }
            for (int c = 0; c < 3; ++c) total += std::abs(sum[0][c] - sum[1][c]) / 16;
            ++blocks;
        }
    EXPECT_LT(double(total) / blocks, 12) << "mean difference per 4 x 4 block, over r + g + b";

    // Changes of colour along a row fall on block edges in the coarse picture only.
    auto onEdges = [](const Picture& p) {
        long long changes = 0, edges = 0;
        for (int y = 160; y < 720; y += 3)
            for (int x = 0; x + 1 < 1280; ++x)
                if (differs(p.at(x, y), p.at(x + 1, y)) > 6) {
                    ++changes;
                    edges += (x % 4) == 3;
                }
        return changes ? double(edges) / changes : 0.0;
    };
    EXPECT_GT(onEdges(coarse), 0.95);
    EXPECT_LT(onEdges(direct), 0.6);
}

}  // namespace
