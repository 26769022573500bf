#include "save/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crownfield {
namespace {

std::vector<std::string> Keys(const OrderedMap<int>& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map)
        keys.push_back(entry.key);
    return keys;
}

// "k7" for 7. Appended piece by piece: g++ 12 warns wrongly about `"k" + std::to_string(i)` in release
// builds.
std::string Key(int i) {
    std::string key = "k";
    key += std::to_string(i);
    return key;
}

// Entries are shared by reference with saved objects, so growing the map (past the point where it builds
// its index, too) must neither move them nor change the order.
TEST(OrderedMap, ValuesKeepTheirAddressAndOrderWhileTheMapGrows) {
    OrderedMap<int> map;
    int& first = map.GetOrAdd("first");
    first = 1;
    std::vector<std::string> expected = {"first"};
    for (int i = 0; i < 100; ++i) {
        map.Set(Key(i), i);
        expected.push_back(Key(i));
    }
    EXPECT_EQ(&first, map.Find("first"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(Keys(map), expected);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(*map.Find(Key(i)), i);
    EXPECT_EQ(map.Find("k100"), nullptr);

    map.Set("k5", 500);
    EXPECT_EQ(Keys(map), expected);
    EXPECT_EQ(*map.Find("k5"), 500);

    OrderedMap<int> moved = std::move(map);
    EXPECT_EQ(&first, moved.Find("first"));
    EXPECT_EQ(*moved.Find("k99"), 99);
}

// A saved object whose id changed takes its entry along under the new key: the entry must stay where
// it is, in memory and in the record's order, in small maps and in ones searched through their index.
TEST(OrderedMap, RenameKeepsTheValueInPlaceAndRefusesMissingOrTakenKeys) {
    for (int size : {3, 40}) {
        SCOPED_TRACE(size);
        OrderedMap<int> map;
        std::vector<std::string> expected;
        for (int i = 0; i < size; ++i) {
            map.Set(Key(i), i);
            expected.push_back(Key(i));
        }
        int* second = map.Find("k1");

        EXPECT_TRUE(map.Rename("k1", "renamed"));
        expected[1] = "renamed";
        EXPECT_EQ(Keys(map), expected);
        EXPECT_EQ(map.Find("renamed"), second);
        EXPECT_EQ(map.Find("k1"), nullptr);
        EXPECT_EQ(*map.Find("k2"), 2) << "the other keys are still found";

        EXPECT_FALSE(map.Rename("k1", "again")) << "no such key";
        EXPECT_FALSE(map.Rename("k0", "k2")) << "the new key is taken";
        EXPECT_EQ(*map.Find("k0"), 0);
        EXPECT_EQ(*map.Find("k2"), 2);
        EXPECT_EQ(Keys(map), expected);

        map.Set("k1", 100);
        EXPECT_EQ(map.Size(), static_cast<size_t>(size) + 1) << "the old key is free for a new value";
        EXPECT_EQ(*map.Find("renamed"), 1);
    }
}

}  // namespace
}  // namespace crownfield
