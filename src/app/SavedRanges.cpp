#include "app/SavedRanges.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/storage/SavedValues.h"
#include "progression/PlayerLevel.h"

namespace bl {

namespace {

constexpr double kIntMax = INT_MAX;
// Levels and stat lines of the shop, skill levels: 0 to 10. One-time items: 0 or 1.
constexpr double kLevels = 10;
// The experience one level more needs, as the shipped PlayerLevel has it.
constexpr int kXpStep = 100;
// "energyForMove" starts at 100 and each of the ten agility levels adds 20.
constexpr double kMinEnergyForMove = 100, kMaxEnergyForMove = 300;
// The advert timer is a time modulo 180 s.
constexpr double kAdsPeriod = 180;
constexpr double kDrivingLevels = 6;

std::string number(double v, bool isFloat) {
    if (!isFloat) return std::to_string(static_cast<long long>(v));
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

const std::vector<SavedRanges::Range>& SavedRanges::table() {
    static const double herd = GameManager::PlayerData::kMaxHerd;
    static const double topLevel = PlayerLevel::levelFor(INT_MAX, kXpStep);
    static const std::vector<Range> ranges = {
        // progress
        {"LevelCurrent", 0, kLevels},
        {"LevelEnded", 0, kLevels},
        {"MaxOpenLevel", 1, kLevels},
        {"GAMEMODE", 0, 1},
        {"lvls", 0, 1},
        {"tutor", 0, 1},
        {"money", 0, 100},
        {"xpCurrency", 0, kIntMax},
        {"XP", 0, kIntMax},
        {"PLEVEL", 1, topLevel},
        {"allyAmount", 0, herd},
        {"childAmount", 0, herd},
        // more allies than the scene's neutral animals rebuild only those there are
        {"MyAlly", 0, kIntMax},
        {"MyChildren", 0, herd},
        {"ADS_Timer", 0, kAdsPeriod, kNearest, true},
        // shop upgrades
        {"healthLvl", 0, kLevels},
        {"agilityLvl", 0, kLevels},
        {"foodLvl", 0, kLevels},
        {"waterLvl", 0, kLevels},
        {"skillHeal", 0, 1},
        {"skillSwipe", 0, 1},
        {"skillSearch", 0, 1},
        {"horn", 0, 1},
        {"energyForMove", kMinEnergyForMove, kMaxEnergyForMove, kNearest, true},
        // skill points
        {"AvailableSkillPoints", 0, kIntMax},
        {"Skill_0_lvl", 0, kLevels},
        {"Skill_1_lvl", 0, kLevels},
        {"Skill_2_lvl", 0, kLevels},
        {"Skill_3_lvl", 0, kLevels},
        // missions: the upper ends depend on the scene's missions and are held there
        {"Current_Mission", 0, kIntMax, 0},
        // driving levels: one with no content would open a level that cannot end
        {"pclevel", 1, kDrivingLevels, 1},
        {"pelevel", 0, kDrivingLevels},
        {"lvl1", 0, 3},
        {"lvl2", 0, 3},
        {"lvl3", 0, 3},
        {"lvl4", 0, 3},
        {"lvl5", 0, 3},
        {"lvl6", 0, 3},
    };
    return ranges;
}

int SavedRanges::apply(SavedValues& saved, Log& log) {
    int changed = 0;
    for (const Range& r : table()) {
        if (!saved.hasKey(r.key)) continue;
        // A key stored with another type already reads as its default.
        double v = r.isFloat ? static_cast<double>(saved.getFloat(r.key, NAN)) : saved.getInt(r.key, 0);
        bool readable = r.isFloat ? !std::isnan(v) : saved.getInt(r.key, 0) == saved.getInt(r.key, 1);
        if (!readable) {
            // Left in the file as it is: nothing of it is lost, and nothing reads it.
            log.warning("Saved value \"" + std::string(r.key) + "\" is not " + (r.isFloat ? "a float" : "an int") +
                        ": the game uses its default");
            continue;
        }
        if (v >= r.min && v <= r.max) continue;
        double used = r.outside != kNearest ? r.outside : v < r.min ? r.min : r.max;
        if (r.isFloat) saved.setFloat(r.key, static_cast<float>(used));
        else saved.setInt(r.key, static_cast<int>(used));
        log.warning("Saved value \"" + std::string(r.key) + "\" = " + number(v, r.isFloat) + " is outside " +
                    number(r.min, r.isFloat) + " to " + number(r.max, r.isFloat) + ": " + number(used, r.isFloat) +
                    " is used");
        ++changed;
    }
    return changed;
}

}  // namespace bl
