#pragma once
// One entry of a spawn table: which template, whether it is food or water, where it may appear
// and how likely it is.

#include <string>
#include <utility>

namespace bl {

struct BotToSpawn {
    std::string NameInResources;  // resource path, and the name the copy is given
    bool isFoodOrWater = false;
    bool Village = false;  // allowed inside the village
    bool Forest = true;    // allowed outside it
    int ChanceWeight = 0;

    BotToSpawn() = default;
    BotToSpawn(std::string nameInResources, int chanceweight)
        : NameInResources(std::move(nameInResources)), ChanceWeight(chanceweight) {}
    BotToSpawn(std::string nameInResources, int chanceweight, bool isfood)
        : NameInResources(std::move(nameInResources)), isFoodOrWater(isfood), ChanceWeight(chanceweight) {}
    BotToSpawn(std::string nameInResources, int chanceweight, bool isfood, bool isVillageOnly)
        : NameInResources(std::move(nameInResources)), isFoodOrWater(isfood), Village(isVillageOnly),
          Forest(!isVillageOnly), ChanceWeight(chanceweight) {}
    BotToSpawn(std::string nameInResources, int chanceweight, bool isfood, bool isVillage, bool inForest)
        : NameInResources(std::move(nameInResources)), isFoodOrWater(isfood), Village(isVillage), Forest(inForest),
          ChanceWeight(chanceweight) {}

    template <class T> static void describe(T& t) {
        t.field("NameInResources", &BotToSpawn::NameInResources).namesTemplate()
            .field("isFoodOrWater", &BotToSpawn::isFoodOrWater)
            .field("Village", &BotToSpawn::Village)
            .field("Forest", &BotToSpawn::Forest)
            .field("ChanceWeight", &BotToSpawn::ChanceWeight);
    }
};

}  // namespace bl
