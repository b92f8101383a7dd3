// Curved, cylinder and skewed graphics.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EffectTestSupport.h"
#include "framework/ui/effects/UICurvedText.h"
#include "framework/ui/effects/UICylinderText.h"
#include "framework/ui/effects/UISkew.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/UITestSupport.h"

using namespace Zemble;
using namespace Takrel;
using EffectTests::Quads;
using UITests::UIScene;
using Zemble::UI::Text;

namespace {

Text* AddText(UIScene& ui, Vector2 size = {400, 100}) {
    Text* t = ui.Add<Text>("Text", size);
    t->SetFont(Font::builtin());
    t->SetText("abc");
    return t;
}

// One vertex per x, at y 0 (a line of points is all the curve looks at).
std::vector<UIVertex> Points(std::initializer_list<float> xs) {
    std::vector<UIVertex> out;
    for (float x : xs) {
        UIVertex v;
        v.position = Vector3(x, 0, 0);
        out.push_back(v);
    }
    return out;
}

} // namespace

TEST(UICurvedText, TheDefaultArchRisesByHalfTheStrengthMidLine) {
    const AnimationCurve arch = UICurvedText::DefaultCurve();
    // The expected shape is 2t(1 - t): 0 at both ends, 0.375 at a quarter and its peak of 0.5 in
    // the middle.
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) EXPECT_NEAR(arch.Evaluate(t), 2 * t * (1 - t), 1e-5f) << t;
    EXPECT_NEAR(arch.Evaluate(-0.5f), 0.0f, 1e-6f) << "held at the end keys";
    EXPECT_NEAR(arch.Evaluate(1.5f), 0.0f, 1e-6f);

    UIScene ui;
    auto* curved = AddText(ui)->gameObject()->AddComponent<UICurvedText>();
    // Measured over the text itself, these points give t = x / 100, so x 25 reads the curve at
    // 0.25 and rises by 0.375.
    std::vector<UIVertex> line = Points({0, 25, 50, 75, 100});
    curved->Modify(line);
    EXPECT_NEAR(line[0].position.y, 0.0f, 1e-5f);
    EXPECT_NEAR(line[1].position.y, 0.375f, 1e-5f);
    EXPECT_NEAR(line[2].position.y, 0.5f, 1e-5f);
    EXPECT_NEAR(line[4].position.y, 0.0f, 1e-5f);

    curved->SetStrength(20);
    line = Points({0, 50, 100});
    curved->Modify(line);
    EXPECT_NEAR(line[1].position.y, 10.0f, 1e-4f);

    // Phase 0.5: the left half descends from 0.5 to 0, the right half stays flat.
    curved->SetStrength(1);
    curved->SetPhase(0.5f);
    // With the phase, t = x / 100 + 0.5: x 25 reads the curve at 0.75, again 0.375, and x 50 reads
    // it at 1. From there on t passes the last key, where the curve holds its 0.
    line = Points({0, 25, 50, 100});
    curved->Modify(line);
    EXPECT_NEAR(line[0].position.y, 0.5f, 1e-5f);
    EXPECT_NEAR(line[1].position.y, 0.375f, 1e-5f);
    EXPECT_NEAR(line[2].position.y, 0.0f, 1e-5f);
    EXPECT_NEAR(line[3].position.y, 0.0f, 1e-5f);
}

TEST(UICurvedText, FullRectMeasuresOverTheRectangleAndAFlatTextStaysFinite) {
    UIScene ui;
    auto* curved = AddText(ui, {200, 50})->gameObject()->AddComponent<UICurvedText>();
    curved->SetCurveMode(UICurvedText::CurveModeEnum::FullRect);
    std::vector<UIVertex> line = Points({-50, 0, 50});  // the rectangle runs -100..100
    curved->Modify(line);
    // Over the rectangle, x -50 gives t = (-50 + 100) / 200 = 0.25. Measured over the points alone
    // it would be the start of the curve, with a height of 0.
    EXPECT_NEAR(line[0].position.y, 0.375f, 1e-5f) << "the text's ends do not return to 0";
    EXPECT_NEAR(line[1].position.y, 0.5f, 1e-5f);

    curved->SetCurveMode(UICurvedText::CurveModeEnum::TextArea);
    // Two points at the same x leave no width to divide by. The position along the text must then
    // count as 0, so that the frequency and phase alone decide where the curve is read.
    line = Points({7, 7});
    curved->Modify(line);
    EXPECT_TRUE(std::isfinite(line[0].position.y));
    EXPECT_NEAR(line[0].position.y, 0.0f, 1e-6f) << "zero width: t = frequency x phase";
}

TEST(UICurvedText, TheCurveIsAnAuthoredField) {
    UIScene ui;
    auto* curved = AddText(ui)->gameObject()->AddComponent<UICurvedText>();
    // Both this line and the frequency of 2 differ from a new component's defaults, so the second
    // component can only match the first through what was stored and read back.
    curved->curve = AnimationCurve::Linear(0, 0, 1, 2);
    curved->SetFrequency(2);
    SerializeContext context;
    nlohmann::json stored = UICurvedText::StaticType().WriteFields(*curved, context);
    auto* other = AddText(ui)->gameObject()->AddComponent<UICurvedText>();
    UICurvedText::StaticType().ReadFields(*other, stored, context);
    EXPECT_EQ(other->curve, curved->curve);
    EXPECT_EQ(other->Frequency(), 2);
    ASSERT_TRUE(stored.contains("curve"));
    // The strength was left at its default and is still written, so the stored data does not
    // depend on which fields were changed.
    ASSERT_TRUE(stored.contains("strength"));
}

TEST(UICylinderText, WrapsAroundTheCylinderAndLeavesARadiusOfZeroAlone) {
    UIScene ui;
    Text* text = AddText(ui);
    auto* cylinder = text->gameObject()->AddComponent<UICylinderText>();
    VertexHelper vh;
    // With the default radius of 220, x 345.575 is a quarter turn: 220 x pi / 2. Its sine and
    // cosine take the vertex to x 220 and depth 0, and the negative x mirrors it.
    for (float x : {345.575f, -345.575f, 0.0f}) vh.AddVert(Vector3(x, 3, 0), Color32(), Vector2());
    cylinder->ModifyMesh(vh);
    UIVertex v;
    vh.PopulateUIVertex(v, 0);
    EXPECT_NEAR(v.position.x, 220.0f, 1e-3f);
    EXPECT_NEAR(v.position.z, 0.0f, 1e-2f);
    EXPECT_EQ(v.position.y, 3.0f);
    vh.PopulateUIVertex(v, 1);
    EXPECT_NEAR(v.position.x, -220.0f, 1e-3f);
    vh.PopulateUIVertex(v, 2);
    EXPECT_NEAR(v.position.z, -220.0f, 1e-3f) << "the middle comes to depth -radius";

    // The angle is x divided by the radius, so 0 cannot be wrapped around. The vertex must come
    // back exactly as it went in.
    cylinder->radius = 0;
    VertexHelper flat;
    flat.AddVert(Vector3(12, 3, 0), Color32(), Vector2());
    cylinder->ModifyMesh(flat);
    flat.PopulateUIVertex(v, 0);
    EXPECT_EQ(v.position, Vector3(12, 3, 0));
}

TEST(UISkew, CornersMoveByTheirOffsetsAndEverythingElseByTheBlend) {
    UIScene ui;
    auto* skew = ui.Add<UI::Image>("Image", {20, 10})->gameObject()->AddComponent<UISkew>();
    skew->skewMode = UISkew::SkewMode::TextArea;
    skew->SetUpperLeftOffset(Vector2(10, 0));
    std::vector<UIVertex> list = Quads(2, false);  // x 0..20, y 0..10
    skew->Modify(list);
    EXPECT_EQ(list[1].position, Vector3(10, 10, 0)) << "top-left corner by its offset";
    // This vertex is half way along the top edge, so it takes half of the corner's 10: 10 + 5 =
    // 15.
    EXPECT_EQ(list[2].position, Vector3(15, 10, 0)) << "the top edge less toward the right";
    EXPECT_EQ(list[6 + 2].position, Vector3(20, 10, 0)) << "top-right corner stays";
    EXPECT_EQ(list[0].position, Vector3(0, 0, 0)) << "the bottom edge stays";

    // The four corner weights add up to 1 at any point, so equal offsets must move every vertex by
    // exactly that offset, without distortion.
    skew->SetUpperLeftOffset(Vector2(3, -2));
    skew->SetUpperRightOffset(Vector2(3, -2));
    skew->SetLowerLeftOffset(Vector2(3, -2));
    skew->SetLowerRightOffset(Vector2(3, -2));
    list = Quads(2, false);
    skew->Modify(list);
    std::vector<UIVertex> plain = Quads(2, false);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_FLOAT_EQ(list[i].position.x, plain[i].position.x + 3);
        EXPECT_FLOAT_EQ(list[i].position.y, plain[i].position.y - 2);
    }

    // Over the rectangle (-10..10, -5..5): the quads' own corners are not the rectangle's.
    skew->skewMode = UISkew::SkewMode::FullRect;
    skew->SetUpperLeftOffset(Vector2(0, 0));
    skew->SetUpperRightOffset(Vector2(0, 0));
    skew->SetLowerLeftOffset(Vector2(0, 0));
    skew->SetLowerRightOffset(Vector2(8, 0));
    // In the rectangle the point (0, 0) lies half way both across and up, so the lower right
    // offset counts for a quarter: 8 x 0.25 = 2. Vertex 4, at (10, 0), lies on the right edge and
    // takes half, 4.
    list = Quads(1, false);  // x 0..10, y 0..10
    skew->Modify(list);
    EXPECT_FLOAT_EQ(list[0].position.x, 0 + 0.5f * 0.5f * 8) << "half way across, half way up";
    EXPECT_FLOAT_EQ(list[4].position.x, 10 + 0.5f * 8) << "the rectangle's right edge, half way up";
}

TEST(UISkew, EqualParametersCauseNoRebuild) {
    UIScene ui;
    Text* image = AddText(ui);
    auto* skew = image->gameObject()->AddComponent<UISkew>();
    auto* curved = image->gameObject()->AddComponent<UICurvedText>();
    ui.Update();
    // The offset is 5e-6 away from the current zero, which the comparison treats as equal, and the
    // strength set next is the default. Neither call may mark the graphic dirty.
    skew->SetLowerLeftOffset(Vector2(0, 5e-6f));
    curved->SetStrength(1);
    EXPECT_FALSE(image->verticesDirty());
    curved->SetStrength(2);
    EXPECT_TRUE(image->verticesDirty());
}
