/*
 * Checks how a laid-out text turns into mesh quads, preferred sizes, atlas coordinates and painted
 * pixels. Texts are added to a UIScene, then either PopulateMesh is called directly or ui.Update()
 * runs the pending rebuilds, and the tests read the cached generator, the dirty flags and the
 * populate counts. The font atlas is shared state: growth caused by one text must reach the other
 * texts of that font, so the order of adding and updating matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/UITestSupport.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/FontUpdateTracker.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRasterizer.h"

using namespace Zemble;
using namespace Zemble::UI;
using UITests::UIScene;

namespace {

// A missing font is reported by EXPECT, which does not stop the test, so CreateFromFile still runs
// with the empty path. Each call creates a font, and the rebuild test relies on two calls for one
// file giving two separate fonts.
Font* FontFile(const char* file) {
    std::string path = Font::FindFontFile(file);
    EXPECT_FALSE(path.empty()) << file << " is not installed (fonts-dejavu-core)";
    return Font::CreateFromFile(path);
}

Text* AddText(UIScene& ui, const std::string& s, Font* font, Vector2 size = {400, 300}, int fontSize = 20) {
    auto* t = ui.Add<Text>("Text", size);
    t->SetFont(font);
    t->SetFontSize(fontSize);
    t->SetText(s);
    return t;
}

// Corner 2 lies diagonally opposite corner 0, so equal positions mean a collapsed quad that draws
// nothing.
bool ZeroArea(const VertexHelper& vh, int quad) {
    UIVertex a, c;
    const_cast<VertexHelper&>(vh).PopulateUIVertex(a, quad * 4);
    const_cast<VertexHelper&>(vh).PopulateUIVertex(c, quad * 4 + 2);
    return a.position == c.position;
}

} // namespace

TEST(Text, MeshHoldsOneQuadPerUnitAndGlyphQuadsWhereTheGeneratorHasThem) {
    UIScene ui;
    // The string has 13 units with the line break and the tags, but only a, b, c and d are glyphs,
    // giving 4 * 4 = 16 generator vertices. They sit at units 0, 1, 3 and 8, and the second line
    // starts at unit 5, the opening bracket of the tag.
    Text* t = AddText(ui, "ab c\n<b>d</b>", Font::builtin());
    VertexHelper vh;
    t->PopulateMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), 13 * 4);
    EXPECT_EQ(t->cachedTextGenerator().vertexCount(), 16);
    EXPECT_EQ(t->cachedTextGenerator().lines().size(), 2u);
    EXPECT_EQ(t->cachedTextGenerator().lines()[1].startCharIdx, 5);
    for (int u = 0; u < 13; ++u) {
        SCOPED_TRACE(u);
        bool glyph = u == 0 || u == 1 || u == 3 || u == 8;
        EXPECT_EQ(ZeroArea(vh, u), !glyph);
    }
    UIVertex d, genD;
    vh.PopulateUIVertex(d, 8 * 4);
    // As the fourth glyph, d starts at vertex 3 * 4 = 12 in the generator but at 8 * 4 = 32 in the
    // mesh.
    genD = t->cachedTextGenerator().verts()[12];
    EXPECT_EQ(d.position, genD.position) << "the glyph quad is the generator's";

    // Truncated lines leave the mesh.
    t->SetText("a\nb\nc\nd");
    // Two and a half line heights hold two whole lines: a, b and their line breaks make four
    // units, hence four quads.
    t->rectTransform()->SetSizeDelta(Vector2(400, Font::builtin()->lineHeight(20) * 2.5f));
    t->PopulateMesh(vh);
    EXPECT_EQ(t->cachedTextGenerator().characterCountVisible(), 4);
    EXPECT_EQ(vh.currentVertCount(), 4 * 4);
}

TEST(Text, PreferredSizesFollowTheLaidOutText) {
    UIScene ui;
    Font* mono = FontFile("DejaVuSansMono.ttf");
    Text* t = AddText(ui, "abc de", mono, {100, 50});
    // The glyph is requested first, at the text's own size, so that its advance can be looked up.
    mono->RequestCharactersInTexture(u"a", 20);
    CharacterInfo info;
    ASSERT_TRUE(mono->GetCharacterInfo(U'a', info, 20));
    EXPECT_FLOAT_EQ(t->preferredWidth(), 6.0f * info.advance);
    // A width of 4.5 advances holds "abc" but not "abc de", so the text breaks into two lines.
    t->rectTransform()->SetSizeDelta(Vector2(4.5f * info.advance, 50));
    EXPECT_FLOAT_EQ(t->preferredHeight(), 2.0f * mono->lineHeight(20)) << "wrapped at the rectangle's width";
    t->SetText("abc");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 3.0f * info.advance) << "a new text is measured again";
}

TEST(Text, RebuildForFontReMarksOnlyThatFontsTexts) {
    UIScene ui;
    Font* a = FontFile("DejaVuSans.ttf");
    Font* b = FontFile("DejaVuSans.ttf");
    Text* a1 = AddText(ui, "one", a);
    Text* a2 = AddText(ui, "two", a);
    Text* b1 = AddText(ui, "three", b);
    // The update clears the dirty flags, so a flag set afterwards comes from RebuildForFont.
    ui.Update();
    ASSERT_FALSE(a1->verticesDirty());
    EXPECT_EQ(FontUpdateTracker::TextsOf(a).size(), 2u);
    FontUpdateTracker::RebuildForFont(a);
    EXPECT_TRUE(a1->verticesDirty());
    EXPECT_TRUE(a2->verticesDirty());
    EXPECT_FALSE(b1->verticesDirty());
    ui.Update();

    a2->gameObject()->SetActive(false);
    EXPECT_EQ(FontUpdateTracker::TextsOf(a).size(), 1u) << "disabled texts are not tracked";
    a1->SetFontTextureChangedSuspended(true);
    FontUpdateTracker::RebuildForFont(a);
    EXPECT_FALSE(a1->verticesDirty()) << "suspended";
    a1->SetFontTextureChangedSuspended(false);
}

TEST(Text, AtlasGrowthFromOneTextRebuildsTheOtherTextsOfItsFont) {
    UIScene ui;
    Font* font = FontFile("DejaVuSans.ttf");
    Text* small = AddText(ui, "small", font);
    ui.Update();
    int smallBefore = small->populateCount();
    UIVertex before = small->cachedTextGenerator().verts()[0];
    int rebuilt = 0;
    // The callback holds a reference to a local, so it has to be taken off the static event before
    // the test ends.
    Font::TextureRebuiltEvent counter = Font::TextureRebuiltEvent::FromKey(&rebuilt, [&](Font*) { ++rebuilt; });
    Font::textureRebuilt += counter;
    Text* big = AddText(ui, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", font, {2000, 300}, 60);
    ui.Update();
    Font::textureRebuilt -= counter;
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(big->populateCount(), 1) << "the growing text is not laid out twice";
    EXPECT_EQ(small->populateCount(), smallBefore + 1);
    UIVertex after = small->cachedTextGenerator().verts()[0];
    EXPECT_NEAR(after.uv0.x, before.uv0.x / 2, 1e-5f) << "new coordinates in the doubled atlas";
    EXPECT_FALSE(small->verticesDirty());
}

TEST(UIRasterizer, PaintsTextFromTheFontAtlas) {
    UIScene ui(60, 30);
    Text* t = AddText(ui, "\xE2\x96\x88 \xE2\x96\x88", Font::builtin(), {60, 30}, 20);  // two full blocks
    t->SetColor(Color::red);
    t->SetAlignment(TextAnchor::MiddleCenter);
    namespace fs = std::filesystem;
    fs::path file = fs::temp_directory_path() / ("zemble_text_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(UIRasterizer::WritePNG(file.string(), 60, 30, Color(0, 0, 0, 1)));
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove(file);
    auto* decoded = Object::Create<Texture2D>(1, 1);
    ASSERT_TRUE(decoded->LoadImage(bytes));
    ASSERT_EQ(decoded->width(), 60);

    const auto& v = t->cachedTextGenerator().verts();
    // Only the two blocks have vertices in the generator; the space has none, so quad 1 is the
    // second block.
    ASSERT_EQ(v.size(), 8u);
    // Local units are screen pixels here, the canvas's centre at (30, 15); image rows run down,
    // texture rows up.
    auto pixel = [&](float lx, float ly) { return decoded->GetPixel(int(lx + 30), int(ly + 15)); };
    auto centre = [&](int quad) { return Vector2((v[quad * 4].position.x + v[quad * 4 + 1].position.x) / 2,
                                                 (v[quad * 4].position.y + v[quad * 4 + 2].position.y) / 2); };
    for (int q = 0; q < 2; ++q) {
        SCOPED_TRACE(q);
        Vector2 c = centre(q);
        Color p = pixel(c.x, c.y);
        EXPECT_NEAR(p.r, 1.0f, 0.01f);
        EXPECT_NEAR(p.g, 0.0f, 0.01f);
    }
    Vector2 gap = (centre(0) + centre(1)) * 0.5f;
    EXPECT_NEAR(pixel(gap.x, gap.y).r, 0.0f, 0.01f) << "the space between the blocks";
    EXPECT_NEAR(pixel(1, 1).r, 0.0f, 0.01f);
}
