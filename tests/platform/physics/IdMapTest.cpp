/*
 * Fills an id-keyed map, empties most of it and checks that lookup, walking and size still agree.
 * The ids left are 2, 14, 16, 18, 20 and 21, each holding ten times its id, so a value that ended
 * up under the wrong id would show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/physics/IdMap.h"

using namespace bl;

TEST(IdMap, FindsAndWalksInIdOrderWhatIsLeftAcrossTheHolesItCloses) {
    IdMap<int> map;
    for (uint32_t id = 1; id <= 20; ++id) map.add(id, std::make_unique<int>(static_cast<int>(id) * 10));
    // Enough removals to close the holes more than once, some between newcomers.
    for (uint32_t id : {3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u})
        EXPECT_EQ(*map.take(id), static_cast<int>(id) * 10);
    map.add(21, std::make_unique<int>(210));
    for (uint32_t id : {1u, 15u, 17u, 19u}) map.take(id);
    EXPECT_EQ(map.take(3), nullptr) << "gone already";
    std::vector<int> walked;
    map.forEach([&](int& v) { walked.push_back(v); });
    EXPECT_EQ(walked, (std::vector<int>{20, 140, 160, 180, 200, 210}));
    EXPECT_EQ(map.size(), walked.size());
    // Ids taken out must be missing as well, not just absent from the walk.
    for (uint32_t id = 1; id <= 21; ++id) {
        bool kept = id == 2 || id == 14 || id == 16 || id == 18 || id == 20 || id == 21;
        ASSERT_EQ(map.find(id) != nullptr, kept) << id;
        if (kept) {
            EXPECT_EQ(*map.find(id), static_cast<int>(id) * 10);
        }
    }
}
