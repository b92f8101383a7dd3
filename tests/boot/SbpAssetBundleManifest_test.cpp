/*
 * Checks how a bundle manifest prints as text and how it survives a trip through its two
 * serialised arrays. The tests fill a manifest through Add, or set m_Keys and m_Values directly
 * and call OnAfterDeserialize, which builds the records that Details() gives out. In the other
 * direction OnBeforeSerialize has to run before the arrays are copied, because it is the step that
 * fills them from the records. The order of insertion is part of the contract in both forms.
 */
#include <gtest/gtest.h>

#include <string>

#include "boot/SbpAssetBundleManifest.h"
#include "platform/engine/base/Errors.h"

using SBP::BundleDetails;
using SBP::SbpAssetBundleManifest;

namespace {

// The hash depends on the file name alone, so an expected text can recompute it from the same
// string. Without deps the record holds nullopt, which is not the same value as an empty vector,
// though both print as "{}".
BundleDetails Record(const std::string& file, std::uint32_t crc, std::optional<std::vector<std::string>> deps = std::nullopt) {
    BundleDetails d;
    d.FileName = file;
    d.Crc = crc;
    d.Hash = Zemble::Hash128::Compute(std::string_view(file));
    d.Dependencies = std::move(deps);
    return d;
}

} // namespace

TEST(SbpAssetBundleManifestTest, EmptyManifestIsThreeLines) {
    SbpAssetBundleManifest never;
    EXPECT_EQ(never.ToString(), "ManifestFileVersion: 1\nSbpAssetBundleManifest:\n  AssetBundleInfos: {}\n");
    SbpAssetBundleManifest loadedEmpty;
    loadedEmpty.OnAfterDeserialize();
    EXPECT_EQ(loadedEmpty.ToString(), never.ToString());
}

TEST(SbpAssetBundleManifestTest, TextListsBundlesInOrder) {
    SbpAssetBundleManifest manifest;
    // 4000000000 lies above the signed 32-bit maximum of 2147483647, so a CRC printed through a
    // signed int would come out as -294967296.
    manifest.Add("ui/main", Record("ui_main.ab", 4000000000u, std::vector<std::string>{"shared/font", "shared/atlas"}));
    manifest.Add("shared/font", Record("font.ab", 7, std::vector<std::string>{}));
    manifest.Add("shared/atlas", Record("atlas.ab", 0));
    std::string expected = "ManifestFileVersion: 1\n"
                           "SbpAssetBundleManifest:\n"
                           "  AssetBundleInfos:\n"
                           "    Info_0:\n"
                           "      Name: ui/main\n"
                           "      Hash: " + Zemble::Hash128::Compute(std::string_view("ui_main.ab")).ToString() + "\n"
                           "      CRC: 4000000000\n"
                           "      Dependencies:\n"
                           "        Dependency_0: shared/font\n"
                           "        Dependency_1: shared/atlas\n"
                           "    Info_1:\n"
                           "      Name: shared/font\n"
                           "      Hash: " + Zemble::Hash128::Compute(std::string_view("font.ab")).ToString() + "\n"
                           "      CRC: 7\n"
                           "      Dependencies: {}\n"
                           "    Info_2:\n"
                           "      Name: shared/atlas\n"
                           "      Hash: " + Zemble::Hash128::Compute(std::string_view("atlas.ab")).ToString() + "\n"
                           "      CRC: 0\n"
                           "      Dependencies: {}\n";
    EXPECT_EQ(manifest.ToString(), expected);
}

TEST(SbpAssetBundleManifestTest, SaveAndLoadKeepNamesRecordsAndOrder) {
    SbpAssetBundleManifest manifest;
    // "b" goes in before "a" so that a container sorting its keys would fail the order check
    // below.
    manifest.Add("b", Record("b.ab", 2, std::vector<std::string>{"a"}));
    manifest.Add("a", Record("a.ab", 1));
    manifest.OnBeforeSerialize();
    EXPECT_EQ(manifest.m_Keys, (std::vector<std::string>{"b", "a"}));

    SbpAssetBundleManifest loaded;
    loaded.m_Keys = manifest.m_Keys;
    loaded.m_Values = manifest.m_Values;
    loaded.OnAfterDeserialize();
    ASSERT_TRUE(loaded.Details());
    EXPECT_EQ(*loaded.Details(), *manifest.Details());
    EXPECT_EQ(loaded.ToString(), manifest.ToString());
}

TEST(SbpAssetBundleManifestTest, LoadingFaults) {
    SbpAssetBundleManifest uneven;
    // Three keys meet two values: pairing ends with the shorter array, so "c" gets no record and
    // nothing throws.
    uneven.m_Keys = {"a", "b", "c"};
    uneven.m_Values = {Record("a.ab", 1), Record("b.ab", 2)};
    uneven.OnAfterDeserialize();
    EXPECT_EQ(uneven.Details()->size(), 2u);

    SbpAssetBundleManifest duplicate;
    // The third key repeats "a". Loading has stored "a" and "b" by then and throws before it
    // reaches "c", which leaves two records.
    duplicate.m_Keys = {"a", "b", "a", "c"};
    duplicate.m_Values = {Record("a.ab", 1), Record("b.ab", 2), Record("a2.ab", 3), Record("c.ab", 4)};
    EXPECT_THROW(duplicate.OnAfterDeserialize(), Zemble::ArgumentException);
    ASSERT_TRUE(duplicate.Details());
    EXPECT_EQ(duplicate.Details()->size(), 2u) << "entries before the duplicate stay";

    SbpAssetBundleManifest never;
    // Saving needs a set of records, and a manifest that was neither filled nor loaded has none.
    EXPECT_THROW(never.OnBeforeSerialize(), Zemble::NullReferenceException);
}
