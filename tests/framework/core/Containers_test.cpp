#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/ListComparer.h"
#include "framework/core/SerializableDictionary.h"
#include "framework/core/Singleton.h"
#include "framework/core/WeakDictionary.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

TEST(WeakDictionary, ReleasedValueLeavesADeadEntryUntilGC) {
    WeakDictionary<int, std::string> dict;
    auto alive = std::make_shared<std::string>("alive");
    auto doomed = std::make_shared<std::string>("doomed");
    dict.Set(1, alive);
    dict.Set(2, doomed);
    doomed.reset();

    std::shared_ptr<std::string> value;
    EXPECT_TRUE(dict.TryGetValue(1, value));
    EXPECT_EQ(*value, "alive");
    EXPECT_TRUE(dict.ContainsKey(2));
    EXPECT_FALSE(dict.TryGetValue(2, value));
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(dict[2], nullptr);
    EXPECT_THROW(dict[3], Zemble::KeyNotFoundException);

    // Keys and values line up, with an empty slot for the dead entry.
    auto keys = dict.Keys();
    auto values = dict.Values();
    ASSERT_EQ(keys.size(), 2u);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(values[i] == nullptr, keys[i] == 2);

    dict.GC();
    EXPECT_FALSE(dict.ContainsKey(2));
    EXPECT_TRUE(dict.ContainsKey(1));
    EXPECT_EQ(dict.Count(), 1u);
}

TEST(WeakDictionary, SetNeverReplacesALiveValue) {
    WeakDictionary<int, std::string> dict;
    auto first = std::make_shared<std::string>("first");
    dict.Set(7, first);
    try {
        dict.Set(7, std::make_shared<std::string>("second"));
        FAIL() << "a live value was replaced";
    } catch (const Zemble::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "key exists");
    }
    EXPECT_EQ(*dict[7], "first");

    first.reset();
    auto third = std::make_shared<std::string>("third");
    dict.Set(7, third); // over a dead value: allowed
    EXPECT_EQ(*dict[7], "third");
    EXPECT_TRUE(dict.Remove(7));
    EXPECT_FALSE(dict.Remove(7));
    dict.TryRemove(7);
    EXPECT_EQ(dict.Count(), 0u);
}

TEST(ListComparer, ComparesInOrderAndHashesOrderFree) {
    const auto& comparer = Takrel::ListComparer<std::string>::Default();
    EXPECT_EQ(&comparer, &Takrel::ListComparer<std::string>::Default());
    std::vector<std::string> ab{"a", "b"}, ba{"b", "a"}, abc{"a", "b", "c"};
    EXPECT_TRUE(comparer.Equals(ab, std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(comparer.Equals(ab, ba));
    EXPECT_FALSE(comparer.Equals(ab, abc));
    EXPECT_EQ(comparer.GetHashCode(ab), comparer.GetHashCode(ba));
    EXPECT_EQ(comparer.GetHashCode({}), 0u);

    // Usable as the hasher and equality of a map keyed by lists.
    std::unordered_map<std::vector<std::string>, int, Takrel::ListComparer<std::string>, Takrel::ListComparer<std::string>> cache;
    cache[ab] = 1;
    cache[ba] = 2;
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.at(std::vector<std::string>{"a", "b"}), 1);

    std::vector<std::shared_ptr<int>> withNull{std::make_shared<int>(1), nullptr};
    EXPECT_THROW(Takrel::ListComparer<std::shared_ptr<int>>::Default().GetHashCode(withNull), Zemble::NullReferenceException);
}

TEST(SerializableDictionary, RoundTripsThroughItsStoredPairs) {
    Takrel::SerializableDictionary<std::string, int> dict;
    dict.Add("b", 2);
    dict.Add("a", 1);
    dict.Add("c", 3);
    EXPECT_THROW(dict.Add("a", 9), Zemble::ArgumentException);
    EXPECT_TRUE(dict.Remove("a"));
    dict.Set("d", 4);
    dict.OnBeforeSerialize();
    using Pair = Takrel::KeyValuePair<std::string, int>;
    EXPECT_EQ(dict.data, (std::vector<Pair>{{"b", 2}, {"c", 3}, {"d", 4}}));

    Takrel::SerializableDictionary<std::string, int> loaded;
    loaded.Set("stale", 0);
    loaded.data = dict.data;
    loaded.OnAfterDeserialize();
    EXPECT_TRUE(loaded.data.empty());
    EXPECT_EQ(loaded.Count(), 3u);
    EXPECT_FALSE(loaded.ContainsKey("stale"));
    EXPECT_EQ(loaded.Get("d"), 4);
    EXPECT_THROW(loaded.Get("zz"), Zemble::KeyNotFoundException);

    Takrel::SerializableDictionary<std::string, int> duplicate;
    duplicate.data = {{"x", 1}, {"x", 2}};
    EXPECT_THROW(duplicate.OnAfterDeserialize(), Zemble::ArgumentException);
}

namespace {
struct Counted : Takrel::Singleton<Counted> {
    static inline int made = 0;
    Counted() { ++made; }
    int value = 0;
};
} // namespace

TEST(Singleton, MadeOnceOnFirstUseAndHolderObjectsDoNotTouchIt) {
    Takrel::Singleton<Counted> holder; // a bare holder: makes no instance
    (void)holder;
    int before = Counted::made;
    Counted::Instance().value = 42;
    EXPECT_EQ(Counted::made, before + 1);
    EXPECT_EQ(&Counted::Instance(), &Takrel::Singleton<Counted>::Instance());
    EXPECT_EQ(Counted::Instance().value, 42);
    EXPECT_EQ(Counted::made, before + 1);
}

TEST(SerializableDictionary, StoresAsKeyValueArrayInAComponentField) {
    using Dict = Takrel::SerializableDictionary<std::string, int>;
    Dict dict;
    dict.Add("b", 2);
    dict.Add("a", 1);
    Zemble::SerializeContext context;
    nlohmann::json stored = Zemble::FieldCodec<Dict>::Write(dict, context);
    EXPECT_EQ(stored, nlohmann::json::parse(R"([{"Key":"b","Value":2},{"Key":"a","Value":1}])"));

    Dict loaded;
    Zemble::FieldCodec<Dict>::Read(stored, loaded, context);
    EXPECT_EQ(loaded.Count(), 2u);
    EXPECT_EQ(loaded.Get("a"), 1);

    // A repeated key in stored data keeps the pairs before it and reports it.
    Zemble::Debug::SetConsoleEnabled(false);
    std::vector<std::string> errors;
    int handle = Zemble::Debug::AddListener([&](Zemble::LogType type, const std::string& message, const std::string&) {
        if (type == Zemble::LogType::Error) errors.push_back(message);
    });
    Dict broken;
    Zemble::FieldCodec<Dict>::Read(nlohmann::json::parse(R"([{"Key":"x","Value":1},{"Key":"x","Value":2}])"), broken, context);
    Zemble::Debug::RemoveListener(handle);
    Zemble::Debug::SetConsoleEnabled(true);
    EXPECT_EQ(broken.Count(), 1u);
    EXPECT_EQ(errors.size(), 1u);

    Dict copy;
    Zemble::FieldCodec<Dict>::Copy(dict, copy, Zemble::CloneContext{});
    EXPECT_EQ(copy.Get("b"), 2);
}
