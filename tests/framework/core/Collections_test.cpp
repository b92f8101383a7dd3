#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <algorithm>

#include "framework/core/ArrayExtensions.h"
#include "framework/core/DictionaryExtensions.h"
#include "framework/core/ListExtensions.h"

using namespace Takrel;

namespace {
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
} // namespace

TEST(ArrayExtensions, CastMakesFailedConversionsNull) {
    std::vector<std::shared_ptr<Base>> array{std::make_shared<Derived>(), std::make_shared<Base>(), nullptr};
    auto cast = ArrayExtensions::Cast<Derived>(array);
    ASSERT_EQ(cast.size(), 3u);
    EXPECT_EQ(cast[0].get(), array[0].get());
    EXPECT_EQ(cast[1], nullptr);
    EXPECT_EQ(cast[2], nullptr);
}

TEST(ArrayExtensions, RemoveDuplicateKeepsFirstOccurrences) {
    std::vector<int> array{3, 1, 3, 2, 1};
    EXPECT_EQ(ArrayExtensions::RemoveDuplicate(array), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(array.size(), 5u);  // the array form leaves its input alone
    ListExtensions::RemoveDuplicate(array);
    EXPECT_EQ(array, (std::vector<int>{3, 1, 2}));
    std::vector<std::string> empty;
    ListExtensions::RemoveDuplicate(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(ArrayExtensions, ShuffleSwapsEachIndexWithADrawnOne) {
    std::vector<int> array{0, 1, 2, 3};
    std::vector<int> draws{3, 3, 0, 1};  // i=0<->3, 1<->3, 2<->0, 3<->1
    std::size_t next = 0;
    std::vector<std::pair<int, int>> ranges;
    ArrayExtensions::Shuffle(array, [&](int min, int max) {
        ranges.emplace_back(min, max);
        return draws[next++];
    });
    EXPECT_EQ(array, (std::vector<int>{2, 1, 3, 0}));
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>(4, {0, 4})));
}

TEST(DictionaryExtensions, RemoveAllRemovesMatchesAndLeavesTheSweepListEmpty) {
    std::map<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    DictionaryExtensions::RemoveAll(map, [](const std::string&, int v) { return v % 2 == 0; });
    EXPECT_EQ(map, (std::map<std::string, int>{{"a", 1}, {"c", 3}}));
    DictionaryExtensions::RemoveAll(map, [](const std::string&, int) { return false; });
    EXPECT_EQ(map.size(), 2u);
    EXPECT_TRUE(DictionaryExtensions::RemoveList<std::string>().keys.empty());

    // A filter that sweeps another map of the same key type does not disturb the outer sweep.
    std::unordered_map<std::string, int> other{{"x", 1}, {"y", 2}};
    DictionaryExtensions::RemoveAll(map, [&](const std::string& key, int) {
        DictionaryExtensions::RemoveAll(other, [](const std::string& k, int) { return k == "x"; });
        return key == "a";
    });
    EXPECT_EQ(map, (std::map<std::string, int>{{"c", 3}}));
    EXPECT_EQ(other, (std::unordered_map<std::string, int>{{"y", 2}}));
    EXPECT_TRUE(DictionaryExtensions::RemoveList<std::string>().keys.empty());
}

TEST(ArrayExtensions, ShuffleWithTheEngineGeneratorKeepsTheElements) {
    Zemble::Random::InitState(1234);
    std::vector<int> list(50);
    for (int i = 0; i < 50; ++i) list[static_cast<std::size_t>(i)] = i;
    ListExtensions::Shuffle(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 50; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
    // Same seed, same order.
    Zemble::Random::InitState(1234);
    std::vector<int> again(50);
    for (int i = 0; i < 50; ++i) again[static_cast<std::size_t>(i)] = i;
    ArrayExtensions::Shuffle(again);
    EXPECT_EQ(again, list);
}
