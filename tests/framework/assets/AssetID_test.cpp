/*
 * Checks how an AssetID is read from text, written back, compared and hashed. Parsing cuts the
 * text into a bundle and an asset name and sets an empty GUID, while empty or null text leaves the
 * fields missing. IsEmpty treats missing and empty names alike, but Equals keeps them apart. The
 * tests share no fixture, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "framework/assets/AssetID.h"
#include "platform/engine/base/Errors.h"

using Takrel::AssetID;

TEST(AssetID, ParseSplitsAtTheFirstColonAndKeepsEverythingElse) {
    struct Case {
        const char* text;
        const char* bundle;
        const char* asset;
    };
    // In "a:b:c" the second colon belongs to the asset name. Either side may be empty, and blanks
    // are kept.
    for (const Case& c : std::initializer_list<Case>{Case{"ui/main:Panel.prefab", "ui/main", "Panel.prefab"}, Case{"a:b:c", "a", "b:c"},
                          Case{":x", "", "x"}, Case{"b:", "b", ""}, Case{" b : a ", " b ", " a "}}) {
        AssetID id = AssetID::Parse(c.text);
        EXPECT_EQ(id.BundleName(), c.bundle) << c.text;
        EXPECT_EQ(id.AssetName(), c.asset) << c.text;
        // Asserted, because the next line dereferences the optional.
        ASSERT_TRUE(id.AssetGUIDField().has_value());
        EXPECT_EQ(*id.AssetGUIDField(), "");
    }
}

TEST(AssetID, ParseOfNothingGivesMissingFieldsAndNoColonRaises) {
    for (const AssetID& id : std::initializer_list<AssetID>{AssetID::Parse(""), AssetID::Parse(static_cast<const char*>(nullptr))}) {
        EXPECT_FALSE(id.BundleNameField().has_value());
        EXPECT_FALSE(id.AssetNameField().has_value());
        EXPECT_FALSE(id.AssetGUIDField().has_value());
        EXPECT_TRUE(id.IsEmpty());
        EXPECT_FALSE(id.Equals(AssetID::Empty));  // missing is not empty
    }
    try {
        AssetID::Parse("no colon here");
        // Reached only when Parse returns without throwing.
        FAIL() << "no error";
    } catch (const Zemble::FormatException& e) {
        EXPECT_STREQ(e.what(), "Can not parse AssetID.");
    }
}

TEST(AssetID, ToStringParsesBackWithALeadingBlank) {
    AssetID id("ui/main", "Panel.prefab");
    EXPECT_EQ(id.ToString(), "ui/main: Panel.prefab");
    AssetID back = AssetID::Parse(id.ToString());
    // ToString writes a colon and a blank, but Parse cuts at the colon alone, so the blank ends up
    // in the asset name and the round trip gives a different ID.
    EXPECT_EQ(back.AssetName(), " Panel.prefab");
    EXPECT_FALSE(back.Equals(id));
    EXPECT_EQ(AssetID().ToString(), ": ");
    EXPECT_EQ(id.GetAssetPath(), "");
}

TEST(AssetID, EqualityAndHashIgnoreTheGuidAndFollowTheFormula) {
    AssetID a("bundle", "asset");
    AssetID parsed = AssetID::Parse("bundle:asset");
    AssetID b = a;
    b.SetAssetName(std::string("asset"));
    EXPECT_TRUE(a.Equals(parsed));
    EXPECT_EQ(a.GetHashCode(), parsed.GetHashCode());
    // The product is taken before the exclusive or, and in unsigned arithmetic, so an overflow
    // wraps around. The factor makes the order of the names count, as the swapped pair below
    // shows.
    uint32_t expected = uint32_t(AssetID::TextHash(std::string("bundle"))) * 397u ^ uint32_t(AssetID::TextHash(std::string("asset")));
    EXPECT_EQ(a.GetHashCode(), int32_t(expected));
    EXPECT_NE(AssetID("bundle", "asset").GetHashCode(), AssetID("asset", "bundle").GetHashCode());
    EXPECT_FALSE(AssetID("Bundle", "asset").Equals(a));  // ordinal

    EXPECT_TRUE(AssetID().Equals(AssetID()));
    EXPECT_TRUE(Takrel::AssetIDComparer::Default().Equals(a, parsed));
    EXPECT_EQ(&Takrel::AssetIDComparer::Default(), &Takrel::AssetIDComparer::Default());
    // Three IDs go in, but a and parsed are equal with equal hashes, so two remain.
    std::unordered_set<AssetID> set{a, parsed, AssetID("bundle", "other")};
    EXPECT_EQ(set.size(), 2u);
}

TEST(AssetID, IsEmptyWhenEitherNameIsMissingOrEmpty) {
    EXPECT_TRUE(AssetID::Empty.IsEmpty());
    EXPECT_TRUE(AssetID("b", "").IsEmpty());
    EXPECT_TRUE(AssetID("", "a").IsEmpty());
    AssetID half("b", "a");
    half.SetAssetName(std::nullopt);
    EXPECT_TRUE(half.IsEmpty());
    EXPECT_FALSE(AssetID("b", "a").IsEmpty());
}
