/*
 * Checks the height of the ground outside a terrain against the terrain's own. The fixture builds
 * one terrain with known hill heights. One test then follows two edges for a step at the seam, and
 * the other samples rows far out for the range of heights.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/terrain/Terrain.h"

namespace bl {
namespace {

class TerrainOutskirtsHeightTest : public ::testing::Test {
protected:
    void SetUp() override {
        terrain_ = &engine_.createObject("Terrain").addComponent<Terrain>();
        // The tests take the edges to lie at half of this, 200 either side of the origin, so their
        // coordinates depend on it.
        terrain_->size = 400;
        terrain_->hillHeight = 6;
        terrain_->outskirtsHills = 20;
    }
    Engine engine_;
    Terrain* terrain_ = nullptr;
};

TEST_F(TerrainOutskirtsHeightTest, TheOutskirtsGoOnFromTheTerrainsOwnHeightAtItsEdge) {
    for (float along = -200; along <= 200; along += 12.5f) {
        EXPECT_FLOAT_EQ(terrain_->outskirtsHeight(200, along), terrain_->heightFunction(200, along));
        EXPECT_FLOAT_EQ(terrain_->outskirtsHeight(along, -200), terrain_->heightFunction(along, -200));
        // A metre out it has barely moved: no step at the seam.
        EXPECT_NEAR(terrain_->outskirtsHeight(201, along), terrain_->heightFunction(200, along), 0.6f);
    }
}

TEST_F(TerrainOutskirtsHeightTest, FarOutTheGroundRisesIntoHillsNoHigherThanBothHeightsTogether) {
    float highest = -1e9f, lowest = 1e9f;
    for (float x = -650; x <= 650; x += 10)
        for (float z : {-650.0f, -500.0f, 500.0f, 650.0f}) {
            float h = terrain_->outskirtsHeight(x, z);
            highest = std::max(highest, h);
            lowest = std::min(lowest, h);
        }
    EXPECT_GT(highest, 10) << "far hills make a horizon";
    // hillHeight plus outskirtsHills, with a hundredth to spare for float rounding.
    EXPECT_LT(highest, 6 + 20 + 0.01f);
    EXPECT_GT(lowest, -6.01f);
}

}  // namespace
}  // namespace bl
