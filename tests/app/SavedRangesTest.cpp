// Values an edited save file may hold are brought back to what play can reach before any
// component reads them, each with a warning that names the key.
#include "app/SavedRanges.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"

using namespace bl;

namespace {

TEST(SavedRanges, AValueOutsideWhatPlayReachesIsHeldToItWithAWarning) {
    struct Case {
        const char* key;
        double stored;
        double used;
        bool isFloat = false;
    };
    constexpr double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        // skills and the horn: -20 gave skill points from nothing, a million a bird 33,334 times faster
        {"Skill_0_lvl", -20, 0}, {"Skill_1_lvl", 1000000, 10}, {"Skill_2_lvl", 11, 10}, {"Skill_3_lvl", -1, 0},
        {"horn", -20, 0}, {"horn", 2, 1}, {"AvailableSkillPoints", -20, 0},
        // the movement energy starts at 100 and ten agility levels add 20 each
        {"energyForMove", 1e300, 300, true}, {"energyForMove", -2000, 100, true}, {"energyForMove", -inf, 100, true},
        // the herd: each young one, ally slot and child point comes from one of ten herd points
        {"MyChildren", INT_MAX, 10}, {"MyChildren", 400, 10}, {"MyChildren", -3, 0}, {"childAmount", INT_MAX, 10},
        {"allyAmount", -1, 0}, {"MyAlly", -1, 0},
        // the balance, the experience, the levels
        {"xpCurrency", -500, 0}, {"XP", INT_MIN, 0}, {"PLEVEL", 0, 1}, {"PLEVEL", INT_MAX, 6554},
        {"LevelCurrent", INT_MAX, 10}, {"MaxOpenLevel", INT_MIN, 1}, {"healthLvl", 99, 10}, {"tutor", 7, 1},
        // driving: a level with no content opens level 1; the highest finished stays within the six
        {"pclevel", 0, 1}, {"pclevel", 99, 1}, {"pclevel", INT_MIN, 1}, {"pelevel", INT_MAX, 6}, {"pelevel", -5, 0},
        {"lvl3", 9, 3},
        {"Current_Mission", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.stored);
        Engine engine;
        SavedValues& saved = engine.system<SaveKeeper>().values();
        if (c.isFloat) saved.setFloat(c.key, static_cast<float>(c.stored));
        else saved.setInt(c.key, static_cast<int>(c.stored));
        EXPECT_EQ(SavedRanges::apply(saved, engine.log()), 1);
        if (c.isFloat) EXPECT_EQ(saved.getFloat(c.key), c.used);
        else EXPECT_EQ(saved.getInt(c.key), c.used);
        EXPECT_EQ(engine.log().count(LogLevel::Warning), 1);
    }
}

TEST(SavedRanges, ValuesThatPlayCanReachAndAbsentKeysAreLeftAlone) {
    Engine engine;
    SavedValues& saved = engine.system<SaveKeeper>().values();
    for (const auto& [key, value] : {std::pair{"Skill_1_lvl", 10}, {"MyChildren", 10}, {"PLEVEL", 6554},
                                     {"xpCurrency", INT_MAX}, {"XP", INT_MAX}, {"pclevel", 6}, {"pelevel", 0},
                                     {"MyAlly", 40}, {"Mission_Mission0_progress", 99}})
        saved.setInt(key, value);
    saved.setFloat("energyForMove", 300);
    EXPECT_EQ(SavedRanges::apply(saved, engine.log()), 0);
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 0);
    EXPECT_EQ(saved.getInt("Skill_1_lvl"), 10);
    EXPECT_FALSE(saved.hasKey("healthLvl"));
}

TEST(SavedRanges, AValueOfAnotherTypeIsLeftAsItIsWithAWarningAndReadsAsTheDefault) {
    Engine engine;
    SavedValues& saved = engine.system<SaveKeeper>().values();
    saved.setString("horn", "yes");
    saved.setFloat("Skill_1_lvl", 1e30f);
    saved.setInt("energyForMove", -2000);
    saved.setFloat("ADS_Timer", std::nanf(""));
    EXPECT_EQ(SavedRanges::apply(saved, engine.log()), 0);
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 4);
    EXPECT_EQ(engine.log().countText("Saved value \"horn\" is not an int: the game uses its default"), 1);
    EXPECT_EQ(engine.log().countText("Saved value \"energyForMove\" is not a float: the game uses its default"), 1);
    EXPECT_EQ(saved.getString("horn"), "yes");
    EXPECT_EQ(saved.getInt("horn", 0), 0);
    EXPECT_EQ(saved.getFloat("Skill_1_lvl"), 1e30f);
}

}  // namespace
