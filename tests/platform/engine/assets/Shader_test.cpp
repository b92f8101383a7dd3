/*
 * Checks shader names and ids, process-wide shader values, the JSON shader reader and the
 * per-material values. Property names are turned into ids, and globals and materials can both be
 * read by either key. The reader fills a Shader with a queue, properties and passes; a Material
 * made from that shader then answers from it unless the material has its own value. Globals are
 * shared by the whole process, so the test that uses them resets them at both ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/ShaderJson.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"

using namespace Zemble;

TEST(ShaderProperties, NamesInternToStableIdsWithAReverseLookup) {
    int a = Shader::PropertyToID("_MainTex");
    int b = Shader::PropertyToID("_Color");
    // Zero is not handed out for a real name, so it can be told apart from a valid id.
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(Shader::PropertyToID("_MainTex"), a);
    EXPECT_EQ(Shader::PropertyName(a), "_MainTex");
    // An id that no name was given for yields an empty name instead of failing.
    EXPECT_EQ(Shader::PropertyName(987654), "");
    EXPECT_EQ(ShaderTagId("Forward"), ShaderTagId("Forward"));
    EXPECT_NE(ShaderTagId("Forward"), ShaderTagId("SRPDefaultUnlit"));
    EXPECT_EQ(ShaderTagId("Outline").name(), "Outline");
    EXPECT_EQ(ShaderTagId::none.name(), "");
}

TEST(ShaderGlobals, ValuesKeywordsAndLodAreProcessWideByIdOrName) {
    FrameStepper frames;
    // Other tests in the same process may have set globals, and the checks below on unset values
    // and on the LOD limit need a clean start.
    Shader::ResetGlobals();
    int id = Shader::PropertyToID("_GlobalTint");
    Shader::SetGlobalColor("_GlobalTint", Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(Shader::GetGlobalColor(id).g, 0.5f);
    // The name held a colour until now. Setting a float under the same id makes the float the
    // value that is read, and the write by id is seen by the read by name.
    Shader::SetGlobalFloat(id, 2.5f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_GlobalTint"), 2.5f);
    Shader::SetGlobalInt("_Count", 7);
    EXPECT_EQ(Shader::GetGlobalInt("_Count"), 7);
    // An int global can also be read as a float: 7 comes back as 7.0.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Count"), 7.0f);
    Shader::SetGlobalMatrix("_View", Matrix4x4::Translate(Vector3(1, 2, 3)));
    // m13 is row 1, column 3, which holds the y part of the translation (1, 2, 3).
    EXPECT_FLOAT_EQ(Shader::GetGlobalMatrix("_View").m13, 2.0f);
    // A matrix that was not set reads as identity, not as zeros, so a transform by it changes
    // nothing.
    EXPECT_EQ(Shader::GetGlobalMatrix("_Unset"), Matrix4x4::identity);
    Shader::SetGlobalVectorArray("_Lights", {Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0)});
    EXPECT_EQ(Shader::globals().GetVectorArray(Shader::PropertyToID("_Lights")).size(), 2u);
    Shader::SetGlobalTexture("_Noise", Texture2D::grayTexture());
    EXPECT_EQ(Shader::GetGlobalTexture("_Noise"), Texture2D::grayTexture());

    Shader::EnableKeyword("_FOG");
    EXPECT_TRUE(Shader::IsKeywordEnabled("_FOG"));
    Shader::DisableKeyword("_FOG");
    EXPECT_FALSE(Shader::IsKeywordEnabled("_FOG"));
    EXPECT_EQ(Shader::globalMaximumLOD(), -1);
    Shader::SetGlobalMaximumLOD(300);
    EXPECT_EQ(Shader::globalMaximumLOD(), 300);
    // Reset drops the values and puts the LOD limit back to -1. The id obtained earlier can still
    // be used to ask whether a value is present.
    Shader::ResetGlobals();
    EXPECT_EQ(Shader::globalMaximumLOD(), -1);
    EXPECT_FALSE(Shader::globals().Has(id));
}

TEST(ShaderJsonReader, ReadsPropertiesQueueAndPassesWithTheirState) {
    FrameStepper frames;
    // The first pass spells out most of its state, while the second leaves much of it out, so one
    // document covers both the parsing of values and the defaults.
    const char* text = R"({
      "name": "Custom/Toon",
      "queue": "Transparent+5",
      "properties": {"_MainTex": "Texture", "_Color": "Color"},
      "passes": [
        {"name": "Forward", "tags": {"LightMode": "Forward"}, "lod": 200,
         "cull": "Off", "zTest": "Always", "zWrite": false,
         "blend": ["SrcAlpha", "OneMinusSrcAlpha"], "colorMask": "RGB"},
        {"name": "Outline", "tags": {"LightMode": "Outline"}, "cull": "Front",
         "stencil": {"ref": 2, "comp": "NotEqual", "pass": "Replace"}}
      ]})";
    std::string error;
    Shader* shader = ShaderJson::Read(text, "fallback", error);
    ASSERT_TRUE(shader) << error;
    EXPECT_EQ(shader->name(), "Custom/Toon");
    // The queue is a named base plus an offset: Transparent is 3000, and 3000 + 5 gives 3005.
    EXPECT_EQ(shader->renderQueue(), 3005);
    EXPECT_TRUE(shader->HasProperty("_MainTex"));
    EXPECT_FALSE(shader->HasProperty("_BumpMap"));
    ASSERT_EQ(shader->passCount(), 2);
    const ShaderPass& forward = shader->passes()[0];
    EXPECT_EQ(forward.lightMode(), ShaderTagId("Forward"));
    EXPECT_EQ(forward.lod, 200);
    EXPECT_EQ(forward.state.cull, CullMode::Off);
    EXPECT_EQ(forward.state.zTest, CompareFunction::Always);
    EXPECT_FALSE(forward.state.zWrite);
    EXPECT_TRUE(forward.state.blending());
    // The document gives only two blend factors. The alpha channel takes the same destination
    // factor as the colour channels.
    EXPECT_EQ(forward.state.dstBlendAlpha, BlendMode::OneMinusSrcAlpha);
    // The mask is built from its letters, so "RGB" leaves the alpha bit unset.
    EXPECT_EQ(forward.state.colorMask, ColorWriteMask::Red | ColorWriteMask::Green | ColorWriteMask::Blue);
    const ShaderPass& outline = shader->passes()[1];
    EXPECT_TRUE(outline.state.stencil.enabled);
    EXPECT_EQ(outline.state.stencil.reference, 2);
    EXPECT_EQ(outline.state.stencil.compare, CompareFunction::NotEqual);
    EXPECT_EQ(outline.state.stencil.pass, StencilOp::Replace);
    // The stencil block names no read mask, so all eight bits count in the comparison. Depth
    // writing, also left out of this pass, stays on.
    EXPECT_EQ(outline.state.stencil.readMask, 255);
    EXPECT_TRUE(outline.state.zWrite);
    EXPECT_EQ(shader->FindPass("Outline"), 1);
    EXPECT_EQ(shader->FindPass("Missing"), -1);
    // This lookup goes by the LightMode tag, whereas FindPass goes by the pass name. Both give 1
    // here because the outline pass uses the same word for each.
    EXPECT_EQ(shader->FindPassByLightMode(ShaderTagId("Outline")), 1);

    Material* material = Material::Create(shader);
    EXPECT_EQ(material->passCount(), 2);
    EXPECT_EQ(material->FindPass("Forward"), 0);
    EXPECT_EQ(material->GetPassName(1), "Outline");
    EXPECT_EQ(material->renderQueue(), 3005);
    // A queue set on the material overrides the shader's 3005. Setting -1 removes the override, so
    // the shader's queue shows through again.
    material->SetRenderQueue(2450);
    EXPECT_EQ(material->renderQueue(), 2450);
    material->SetRenderQueue(-1);
    EXPECT_EQ(material->renderQueue(), 3005);
    EXPECT_TRUE(material->HasProperty("_Color"));
}

TEST(ShaderJsonReader, AShaderWithoutPassesHasTheImplicitUnlitPass) {
    FrameStepper frames;
    std::string error;
    // The document has no name, so the second argument becomes the shader's name. In the previous
    // test the document's own name won over it.
    Shader* shader = ShaderJson::Read(R"({"passes": []})", "Plain", error);
    ASSERT_TRUE(shader) << error;
    EXPECT_EQ(shader->name(), "Plain");
    EXPECT_EQ(shader->renderQueue(), RenderQueue::Geometry);
    // An empty pass list still gives one pass, so code that draws with pass 0 has something to
    // use. A shader made without JSON gets the same pass.
    ASSERT_EQ(shader->passCount(), 1);
    EXPECT_EQ(shader->passes()[0].name, "SRPDefaultUnlit");
    EXPECT_EQ(shader->FindPassByLightMode(ShaderTagId("SRPDefaultUnlit")), 0);
    EXPECT_EQ(Shader::Create("Made")->passes()[0].name, "SRPDefaultUnlit");
}

// Light modes are found once per set of passes: a shader given new passes answers by the new ones.
TEST(ShaderJsonReader, NewPassesAreFoundByTheirOwnLightModes) {
    FrameStepper frames;
    Shader* shader = Shader::Create("Made");
    // This lookup comes before SetPasses on purpose: it gives the shader a chance to remember its
    // light modes, which the new passes must then replace.
    EXPECT_EQ(shader->FindPassByLightMode(ShaderTagId("SRPDefaultUnlit")), 0);
    const ShaderTagId lightMode("LightMode");
    // The second pass has no LightMode tag, so it is found under SRPDefaultUnlit, at index 1, even
    // though its own name is "Plain".
    shader->SetPasses({ShaderPass{"Lit", {{lightMode, ShaderTagId("Forward")}}, 0, {}}, ShaderPass{"Plain", {}, 0, {}}});
    EXPECT_EQ(shader->FindPassByLightMode(ShaderTagId("Forward")), 0);
    EXPECT_EQ(shader->FindPassByLightMode(ShaderTagId("SRPDefaultUnlit")), 1);
    EXPECT_EQ(shader->passLightModes(), (std::vector<ShaderTagId>{ShaderTagId("Forward"), ShaderTagId("SRPDefaultUnlit")}));
    // Setting no passes brings the implicit pass back at index 0, and the old "Forward" answer
    // must be gone.
    shader->SetPasses({});
    EXPECT_EQ(shader->FindPassByLightMode(ShaderTagId("Forward")), -1);
    EXPECT_EQ(shader->FindPassByLightMode(ShaderTagId("SRPDefaultUnlit")), 0);
}

TEST(ShaderJsonReader, BadInputIsAnErrorAndLeavesTheShaderAsItWas) {
    FrameStepper frames;
    // Each pair is a document with one mistake and a fragment that the error message must contain,
    // so the message has to point at the part that failed.
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "not an object"},
        {"{\"queue\": \"Later\"}", "queue"},
        {"{\"queue\": \"Geometry+x\"}", "queue"},
        {"{\"queue\": 99999}", "out of range"},
        {"{\"properties\": 3}", "properties"},
        {"{\"passes\": {}}", "passes"},
        {"{\"passes\": [{\"cull\": \"Sideways\"}]}", "cull"},
        {"{\"passes\": [{\"blend\": [\"One\"]}]}", "blend"},
        {"{\"passes\": [{\"colorMask\": \"RGBX\"}]}", "colorMask"},
        {"{\"passes\": [{\"stencil\": {\"ref\": 300}}]}", "stencil ref"},
        {"{\"passes\": [{\"tags\": {\"LightMode\": 1}}]}", "tag"},
        {"{\"passes\": [{\"shiny\": true}]}", "shiny"},
        {"{\"passes\": [7]}", "pass 0"},
        {"{\"name\": 5}", "name"},
    };
    for (auto [text, expected] : cases) {
        Shader shader;
        // The name and queue are set to values that differ from the defaults, so a reader that
        // cleared the shader before failing would be caught.
        shader.SetName("Kept");
        shader.SetRenderQueue(1234);
        std::string error;
        EXPECT_FALSE(ShaderJson::ReadInto(text, shader, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
        EXPECT_EQ(shader.name(), "Kept");
        EXPECT_EQ(shader.renderQueue(), 1234);
        // The one pass is the implicit one that the shader had before the read.
        EXPECT_EQ(shader.passCount(), 1);
    }
}

TEST(MaterialValues, IdAndNameKeysMeetAndEveryKindIsKept) {
    FrameStepper frames;
    Material* material = Material::Create(Shader::Create("M"));
    int id = Shader::PropertyToID("_Tint");
    // The colour is written by id and read by name, which works only if both keys lead to the same
    // entry.
    material->SetColor(id, Color(0.25f, 0.5f, 0.75f, 1));
    EXPECT_FLOAT_EQ(material->GetColor("_Tint").b, 0.75f);
    material->SetFloatArray("_Weights", {1, 2, 3});
    material->SetMatrixArray("_Bones", std::vector<Matrix4x4>(4, Matrix4x4::identity));
    material->SetTexture("_MainTex", Texture2D::whiteTexture());
    material->SetTextureScale("_MainTex", Vector2(2, 3));
    material->SetTextureOffset("_MainTex", Vector2(0.5f, 0.25f));
    auto* buffer = Object::Create<ComputeBuffer>(4, 16, ComputeBufferType::Structured);
    material->SetBuffer("_Instances", buffer);
    material->SetEnableInstancing(true);
    material->EnableKeyword("_ALPHATEST_ON");

    // The copy is compared kind by kind, because a kind left out of copying would otherwise be
    // lost without notice: arrays, texture scale and offset, buffers, keywords and the instancing
    // flag.
    Material* copy = Material::Create(*material);
    EXPECT_FLOAT_EQ(copy->GetColor(id).r, 0.25f);
    EXPECT_EQ(copy->GetFloatArray("_Weights"), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(copy->GetMatrixArray("_Bones").size(), 4u);
    EXPECT_EQ(copy->GetTextureScale("_MainTex"), Vector2(2, 3));
    EXPECT_EQ(copy->GetTextureOffset("_MainTex"), Vector2(0.5f, 0.25f));
    // A texture whose scale was not set reads as (1, 1), which leaves its coordinates unscaled.
    EXPECT_EQ(copy->GetTextureScale("_Other"), Vector2(1, 1));
    EXPECT_EQ(copy->GetBuffer("_Instances"), buffer);
    EXPECT_TRUE(copy->enableInstancing());
    EXPECT_TRUE(copy->IsKeywordEnabled("_ALPHATEST_ON"));
    // Only the texture is listed. The colour, arrays and buffer set above are not, and neither is
    // "_Other", which was merely asked about.
    EXPECT_EQ(copy->GetTexturePropertyNames(), std::vector<std::string>{"_MainTex"});
    EXPECT_FALSE(copy->HasProperty("_Nothing"));
}
