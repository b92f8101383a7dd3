/*
 * Checks the 32-bit keyword set, the shader property ids that resolve on first use, and the asset
 * that maps keyword names to mask bits. The set is tested as a plain value, while names, ids and
 * the current asset are static state shared by the whole process. The asset tests share a fixture
 * with one bare material: its _PostEffectType integer holds the mask, and its ENABLE_POST_EFFECT
 * keyword follows from that mask. A call by name needs a current asset to turn the name into a
 * mask first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/materials/OptimizeShaderKeywordAsset.h"
#include "render/materials/ShaderKeywordExtensions.h"
#include "render/materials/ShaderKeywords.h"
#include "render/materials/ShaderProperty.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "support/LogCapture.h"

using Takrel::ShaderKeywords;
using Zemble::Material;

namespace {

std::vector<int> Indices(const ShaderKeywords& set) {
    std::vector<int> out;
    for (int i : set) out.push_back(i);
    return out;
}

TEST(ShaderKeywordsTest, BitsEnumerateInOrderAndIndexZeroCounts) {
    ShaderKeywords set;
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_TRUE(Indices(set).empty());
    // Set out of order on purpose: enumeration goes by ascending bit, so 31, 0, 2 come back as 0,
    // 2, 31. Bits 0 and 31 are the two ends of the word, where an off-by-one in the scan would
    // show.
    set.SetKeyword(31);
    set.SetKeyword(0);
    set.SetKeyword(2);
    EXPECT_EQ(Indices(set), (std::vector<int>{0, 2, 31}));
    EXPECT_TRUE(set.HasKeyword(0));
    EXPECT_FALSE(set.HasKeyword(1));
    set.ToggleKeyword(2);
    set.UnsetKeyword(31);
    EXPECT_EQ(Indices(set), std::vector<int>{0});

    // The enumerator starts before the first bit, so MoveNext has to succeed before Current is
    // read. Reset returns it to that position, not to the first bit.
    auto e = set.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 0);
    EXPECT_FALSE(e.MoveNext());
    e.Reset();
    EXPECT_TRUE(e.MoveNext());

    // Merge is a union: the set holds bit 0, the other bits 1 and 3, so 0001 | 1010 gives 1011.
    // The hash is that same value, 11.
    ShaderKeywords other(0b1010u);
    set.Merge(other);
    EXPECT_EQ(set.value(), 0b1011u);
    EXPECT_TRUE(set.Equals(ShaderKeywords(0b1011u)));
    EXPECT_EQ(set.GetHashCode(), 0b1011);
}

TEST(ShaderKeywordsTest, OutOfRangeIndicesAssertAndNeverWritePastTheNameTable) {
    testsupport::LogCapture log;
    ShaderKeywords set;
    set.SetKeyword(33);  // the bit is taken modulo 32
    // 33 modulo 32 is 1, and 1 << 1 is 2. The set reports a bad index with one assert in the log
    // and still sets a bit, while the name table below throws, since an index outside 0..31 has no
    // slot there.
    EXPECT_EQ(set.value(), 2u);
    EXPECT_EQ(log.Count(Zemble::LogType::Assert), 1);
    EXPECT_THROW(ShaderKeywords::SetKeywordName(32, "X"), Zemble::IndexOutOfRangeException);
    EXPECT_THROW(ShaderKeywords::SetKeywordName(-1, "X"), Zemble::IndexOutOfRangeException);
    EXPECT_THROW(ShaderKeywords::GetKeywordName(40), Zemble::IndexOutOfRangeException);
}

TEST(ShaderKeywordsTest, StartUpNamesTheFirstThree) {
    Takrel::ShaderKeywordExtensions::Initialize();
    EXPECT_EQ(ShaderKeywords::GetKeywordName(0), "ENABLE_MAIN_COLOR");
    EXPECT_EQ(ShaderKeywords::GetKeywordName(1), "ENABLE_TINT_COLOR");
    EXPECT_EQ(ShaderKeywords::GetKeywordName(2), "ENABLE_RIM");
    EXPECT_EQ(ShaderKeywords::GetKeywordName(3), "");
}

TEST(ShaderPropertyTest, IdsResolveOnceAndTheTwoDissolvesDiffer) {
    // The slots are static, so the test compares with a count taken first. It needs DissloveAmount
    // to be still unresolved in this process, otherwise the first read would not raise the count.
    int before = ShaderProperty::resolvedCount();
    int first = ShaderProperty::DissloveAmount();
    EXPECT_EQ(ShaderProperty::resolvedCount(), before + 1);
    EXPECT_EQ(ShaderProperty::DissloveAmount(), first);
    EXPECT_EQ(ShaderProperty::resolvedCount(), before + 1) << "a later read is served from the slot";
    EXPECT_EQ(first, Zemble::Shader::PropertyToID("_DissloveAmount"));
    // Both spellings are separate properties with separate ids. Unifying the names would make one
    // of them address the wrong property.
    EXPECT_NE(ShaderProperty::DissolveAmount(), first);
    EXPECT_EQ(ShaderProperty::MainTex(), Zemble::Shader::PropertyToID("_MainTex"));
}

class KeywordAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        material = Material::Create(static_cast<Zemble::Shader*>(nullptr));
        material->SetInt(post, 0);
    }
    int Property() const { return material->GetInt(post); }
    bool On() const { return material->IsKeywordEnabled("ENABLE_POST_EFFECT"); }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    int post = Zemble::Shader::PropertyToID("_PostEffectType");
    Material* material = nullptr;
};

TEST_F(KeywordAssetTest, MasksCombineOrReplace) {
    // Without the third argument the mask is added: 2 | 4 is 6. With true it replaces what was
    // there, so the same start of 2 ends as 4.
    material->SetInt(post, 2);
    OptimizeShaderKeywordAsset::EnableKeyword(material, 4);
    EXPECT_EQ(Property(), 6);
    EXPECT_TRUE(On());
    material->SetInt(post, 2);
    OptimizeShaderKeywordAsset::EnableKeyword(material, 4, true);
    EXPECT_EQ(Property(), 4);
    OptimizeShaderKeywordAsset::EnableKeyword(nullptr, 4);  // nothing
}

TEST_F(KeywordAssetTest, DisableSwitchesTheKeywordOffOnlyWhenNoBitIsLeftAndKeepsTheProperty) {
    material->SetInt(post, 6);
    material->EnableKeyword("ENABLE_POST_EFFECT");
    // What decides is the mask left over: 6 without 4 is 2, so the keyword stays on; further down,
    // 4 without 4 is 0, so it goes off. The result is not written back, which is why the property
    // still reads 6 and then 4.
    OptimizeShaderKeywordAsset::DisableKeyword(material, 4);
    EXPECT_TRUE(On());
    EXPECT_EQ(Property(), 6);
    material->SetInt(post, 4);
    OptimizeShaderKeywordAsset::DisableKeyword(material, 4);
    EXPECT_FALSE(On());
    EXPECT_EQ(Property(), 4);
}

TEST_F(KeywordAssetTest, ByNameGoesThroughTheEnabledAsset) {
    OptimizeShaderKeywordAsset::EnableKeyword(material, "NormalGray");
    EXPECT_FALSE(On()) << "no asset: nothing";
    EXPECT_TRUE(log.Lines().empty());

    // Creating the asset also makes it the current instance, which the static calls by name depend
    // on. Lookups work both ways, and an unknown name gives mask 0.
    auto* asset = OptimizeShaderKeywordAsset::Create({{1, "NormalGray"}, {2, "MultiColor"}, {8, "ENABLE_FRAME_ANIM"}});
    EXPECT_EQ(OptimizeShaderKeywordAsset::Instance(), asset);
    EXPECT_EQ(asset->GetKeywordMask("MultiColor"), 2);
    EXPECT_EQ(asset->GetKeyword(8), "ENABLE_FRAME_ANIM");
    EXPECT_EQ(asset->GetKeyword(16), "");
    EXPECT_EQ(asset->GetKeywordMask("nope"), 0);

    OptimizeShaderKeywordAsset::EnableKeyword(material, "MultiColor");
    OptimizeShaderKeywordAsset::EnableKeyword(material, "ENABLE_FRAME_ANIM");
    // The two names resolve to 2 and 8 and are combined, giving 10. The failed lookups that follow
    // log the key and must leave this 10 alone.
    EXPECT_EQ(Property(), 10);
    OptimizeShaderKeywordAsset::EnableKeyword(material, "Missing");
    EXPECT_TRUE(log.Contains("EnableKeyword Fail! Not Exist Key:Missing"));
    OptimizeShaderKeywordAsset::DisableKeyword(material, "Gone");
    EXPECT_TRUE(log.Contains("DisableKeyword Fail! Not Exist Key:Gone"));
    EXPECT_EQ(Property(), 10);

    Zemble::Object::DestroyImmediate(asset);
    EXPECT_EQ(OptimizeShaderKeywordAsset::Instance(), nullptr) << "a destroyed asset is disabled";
}

TEST_F(KeywordAssetTest, LoadedFromItsDocument) {
    nlohmann::json doc = {{"type", "OptimizeShaderKeywordAsset"},
                          {"fields", {{"keywords", {{{"mask", 4}, {"key", "NormalGray"}}}}}}};
    std::string error;
    // The loader returns the base type, so the cast also checks that the type entry picked the
    // right class. On failure the pointer is null and the error text explains the assertion.
    auto* asset = dynamic_cast<OptimizeShaderKeywordAsset*>(
        Zemble::ScriptableObject::CreateFromJson(doc, Zemble::SerializeContext{}, error));
    ASSERT_NE(asset, nullptr) << error;
    // Loading from a document has to make the asset current just as Create does.
    EXPECT_EQ(OptimizeShaderKeywordAsset::Instance(), asset);
    EXPECT_EQ(asset->GetKeywordMask("NormalGray"), 4);
}

} // namespace
