/*
 * Exercises the store of display labels for enumeration members and named fields. Attributes are
 * first built on their own to show what they hold. They are then registered for a local
 * enumeration through Describe and read back by value and by type. The last test reads names that
 * are not registered here, so those entries have to be present without any call to Describe.
 */
#include <gtest/gtest.h>

#include "framework/core/EnumLabels.h"

using namespace Takrel;

namespace {
enum class Anchor { None, TopLeft, TopRight };
}

TEST(EnumLabels, AttributesKeepWhatTheyWereMadeWith) {
    EnumLabelAttribute marker;
    EXPECT_FALSE(marker.Label().has_value());
    EXPECT_TRUE(marker.EnumOrder().empty());
    // The order list comes back as given, not sorted: {2, 0, 1} stays {2, 0, 1}.
    EnumLabelAttribute ordered("Top Left", {2, 0, 1});
    EXPECT_EQ(ordered.Label(), "Top Left");
    EXPECT_EQ(ordered.EnumOrder(), (std::vector<std::int32_t>{2, 0, 1}));
    EnumIntAttribute value("4x Multi Sampling", 4);
    EXPECT_EQ(value.Label(), "4x Multi Sampling");
    EXPECT_EQ(value.Value(), 4);
}

TEST(EnumLabels, TablesPerEnumerationAndPerField) {
    EnumLabels::Describe<Anchor>({{Anchor::None, EnumLabelAttribute("None")},
                                  {Anchor::TopLeft, EnumLabelAttribute("Top Left")},
                                  {Anchor::TopRight, EnumLabelAttribute("Top Right")}});
    EXPECT_EQ(EnumLabels::LabelOf(Anchor::TopRight), "Top Right");
    // No member was described with the number 9, so the lookup answers nullopt instead of a
    // made-up label.
    EXPECT_EQ(EnumLabels::LabelOf(static_cast<Anchor>(9)), std::nullopt);
    auto members = EnumLabels::Members<Anchor>();
    // ASSERT leaves the test on a wrong size, so the index below cannot run past the end.
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[1].second, "Top Left");

    auto values = EnumLabels::FieldValues("QualityLevel.vSyncCount");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[2].Label(), "Every Second V Black");
    EXPECT_TRUE(EnumLabels::FieldValues("Nope.field").empty());
}

TEST(EnumLabels, TheFrameworksLabelledTypesAreDescribedFromTheStart) {
    auto modes = EnumLabels::MembersNamed("AudioItem.AudioPlayMode");
    ASSERT_EQ(modes.size(), 5u);
    // The first half of a pair is the member's number, here 4 for the fifth entry.
    EXPECT_EQ(modes[4].first, 4);
    EXPECT_EQ(modes[4].second.Label(), "Shuffle Loop");
    auto elimination = EnumLabels::MembersNamed("AudioGroup.EliminationMode");
    ASSERT_EQ(elimination.size(), 2u);
    EXPECT_EQ(elimination[1].second.Label(), "Stop By Left Time");
    EXPECT_EQ(EnumLabels::MembersNamed("DiagnosticsDockAnchor")[3].second.Label(), "Bottom Left");
    auto aa = EnumLabels::FieldValues("QualityLevel.antiAliasing");
    ASSERT_EQ(aa.size(), 4u);
    EXPECT_EQ(aa[3].Value(), 8);
    EXPECT_EQ(aa[1].Label(), "2x Multi Sampling");
    EXPECT_TRUE(EnumLabels::MembersNamed("Nope").empty());
}
