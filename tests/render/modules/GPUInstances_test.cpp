/*
 * Registers groups of instanced meshes and compares the commands they produce with exact expected
 * lists. DrawAndLog looks from the outside: it draws the whole registry, submits, and reads back
 * what the engine logged. Calling DrawBatch on a private CommandBuffer looks at one group and
 * exposes offsets, sizes and matrices that the log lines leave out. Registry, lightmaps, device
 * facts and frame log are shared by the process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/LightmapSettings.h"
#include "platform/engine/render/RenderContext.h"
#include "render/modules/GPUInstances.h"
#include "render/modules/SRPScene.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/frame/SystemInfos.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

using namespace Vesk::Rendering::SRP;
using namespace Vesk::Rendering::SRP::Modules;
using Zemble::Ref;

namespace {

class InstancingTest : public ::testing::Test {
protected:
    InstancingTest() {
        PipelineReset::All();
        GPUInstances::ResetInstance();
        Zemble::LightmapSettings::Reset();
        // DrawAndLog reads its lines from this log, so it has to be recording before anything is
        // drawn.
        Zemble::FrameLog::instance().SetEnabled(true);
        Zemble::FrameLog::instance().Clear();
        asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        context = std::make_unique<PipelineContext>(asset.get());
        context->renderContext = &renderContext;
        context->isMainCamera = true;
        mesh = Zemble::Object::Create<Zemble::Mesh>();
        // A pass index is the position in this list, so Forward_Low is 1 and Forward_Mid is 2;
        // "pass 2" in the expected logs means Forward_Mid.
        material = MaterialWith({"ShadowCaster", "Forward_Low", "Forward_Mid"});
    }
    ~InstancingTest() override {
        GPUInstances::ResetInstance();
        Zemble::LightmapSettings::Reset();
        // One test replaces the device facts, and a device without instancing would leave later
        // tests with nothing drawn.
        Zemble::SystemInfo::Reset();
        Zemble::FrameLog::instance().SetEnabled(false);
        context.reset();
        PipelineReset::All();
    }
    static Ref<Zemble::Material> MaterialWith(const std::vector<std::string>& passes) {
        auto* shader = Zemble::Object::Create<Zemble::Shader>();
        std::vector<Zemble::ShaderPass> list;
        for (const auto& name : passes) {
            Zemble::ShaderPass p;
            p.name = name;
            list.push_back(p);
        }
        shader->SetPasses(list);
        return Ref<Zemble::Material>(Zemble::Material::Create(shader));
    }
    // Instance i is moved to x = i and gets i as the last value of its scale-offset, so a test can
    // tell from a matrix which instance it belongs to.
    InstancingDrawItem Item(int32_t lightmapIndex, bool mirrored, int instances = 3) {
        InstancingDrawItem item;
        item.mesh = mesh;
        item.material = material;
        item.oddNegativeScaling = mirrored;
        item.lightmapIndex = lightmapIndex;
        for (int i = 0; i < instances; ++i) {
            Zemble::Matrix4x4 m = Zemble::Matrix4x4::identity;
            m.m03 = float(i);
            item.matrices.push_back(m);
            item.lightmapScaleOffsets.push_back(Zemble::Vector4(1, 1, 0, float(i)));
        }
        return item;
    }
    // Without offsets an empty optional is passed, which says that there are none; that is how a
    // group ends up with no per-draw buffer.
    int32_t Add(const InstancingDrawItem& item, bool withOffsets = true) {
        std::optional<std::vector<Zemble::Vector4>> offsets;
        if (withOffsets) offsets = item.lightmapScaleOffsets;
        return GPUInstances::Instance().AddInstancing(item.mesh.get(), item.material.get(), item.matrices,
                                                      item.oddNegativeScaling, item.lightmapIndex, offsets);
    }
    // The module's operations as the engine ran them.
    std::vector<std::string> DrawAndLog() {
        Zemble::FrameLog::instance().Clear();
        GPUInstances::Instance().Draw(*context);
        // Draw only records; the log entries appear when the context is submitted, so reading
        // before this line would find none.
        renderContext.Submit();
        std::vector<std::string> ops;
        for (const auto& e : Zemble::FrameLog::instance().current()) {
            if (e.buffer != "GPUInstances") continue;
            std::string line = e.opName();
            if (e.op == Zemble::CommandOp::DrawMeshInstanced) line += " pass " + std::to_string(e.pass) + " x" + std::to_string(e.count);
            for (const auto& k : e.keywords) line += " " + k;
            ops.push_back(line);
        }
        return ops;
    }

    Zemble::FrameStepper frames;
    // The context keeps a pointer to this, so it is declared earlier and destroyed later than the
    // context.
    Zemble::RenderContext renderContext;
    Ref<VeskRenderPipelineAsset> asset;
    std::unique_ptr<PipelineContext> context;
    Ref<Zemble::Mesh> mesh;
    Ref<Zemble::Material> material;
};

// Three groups cover the combinations: lightmapped and mirrored, neither of the two, and one with
// no scale-offsets at all.
TEST_F(InstancingTest, DrawBatchSetsKeywordPassCullModeAndPerDrawBuffer) {
    GPUInstances& registry = GPUInstances::Instance();
    EXPECT_EQ(Add(Item(0, true)), 1) << "ids start at 1";
    EXPECT_EQ(Add(Item(-1, false)), 2);
    EXPECT_EQ(Add(Item(-1, false), false), 3);
    Ref<Zemble::Texture2D> map(Zemble::Object::Create<Zemble::Texture2D>(4, 4));
    Zemble::LightmapSettings::SetLightmaps({Zemble::LightmapData{map, nullptr, nullptr}});
    // Lightmaps are picked up during Draw, so the property blocks are inspected only after it.
    registry.Draw(*context);
    GPUInstancing& lit = *registry.instancings.at(1);
    GPUInstancing& plain = *registry.instancings.at(2);
    GPUInstancing& bare = *registry.instancings.at(3);
    EXPECT_EQ(lit.propertyBlock.GetTexture(Zemble::PropertyId("zemble_Lightmap")), map.get());
    EXPECT_FALSE(plain.propertyBlock.HasProperty(Zemble::PropertyId("zemble_Lightmap")));
    EXPECT_EQ(lit.propertyBlock.GetFloat(GPUInstancing::cullModeID()), 1.0f) << "mirrored: front faces culled";
    EXPECT_FALSE(plain.propertyBlock.HasProperty(GPUInstancing::cullModeID()));
    ASSERT_TRUE(lit.perDrawBuffer);
    // Three instances with one Vector4 of 16 bytes each make 48, the same size that the binding
    // below covers.
    EXPECT_EQ(lit.perDrawBuffer->stride(), 48);
    EXPECT_FALSE(bare.perDrawBuffer) << "no scale-offsets, no buffer";
    EXPECT_TRUE(material->enableInstancing());

    Zemble::CommandBuffer buffer("t");
    lit.DrawBatch(*context, buffer);
    bare.DrawBatch(*context, buffer);
    const auto& c = buffer.commands();
    // The lit group records three commands: keyword on, buffer bound, draw. The bare one records
    // two: keyword off, draw.
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].op, Zemble::CommandOp::EnableShaderKeyword);
    EXPECT_EQ(c[0].text, "LIGHTMAP_ON");
    EXPECT_EQ(c[1].op, Zemble::CommandOp::SetGlobal);
    EXPECT_EQ(c[1].globalKind, Zemble::GlobalKind::ConstantBuffer);
    EXPECT_EQ(buffer.detail(c[1]).size, 48);
    EXPECT_EQ(c[2].op, Zemble::CommandOp::DrawMeshInstanced);
    EXPECT_EQ(c[2].pass, 2) << "Forward_Mid before Forward_Low";
    EXPECT_EQ(buffer.detail(c[2]).matrices.size(), 3u);
    // This comes from the bare group, not from the end of the lit one: each DrawBatch first sets
    // the keyword to the state it needs.
    EXPECT_EQ(c[3].op, Zemble::CommandOp::DisableShaderKeyword);
    EXPECT_EQ(c[4].op, Zemble::CommandOp::DrawMeshInstanced) << "the bare draw binds no buffer";
}

// The engine takes at most 1023 instances a draw: a larger group goes in chunks, each bound to
// its own range of the per-draw values and given its own probes, every frame without an error.
TEST_F(InstancingTest, AGroupLargerThanOneDrawIsDrawnInChunks) {
    GPUInstances& registry = GPUInstances::Instance();
    const int32_t id = Add(Item(0, false, 2500));
    for (int frame = 0; frame < 2; ++frame) {
        // 2500 instances split into 1023, 1023 and 454. The keyword is set once for the whole
        // group, while the buffer range is bound again before each chunk.
        EXPECT_EQ(DrawAndLog(), (std::vector<std::string>{"EnableShaderKeyword LIGHTMAP_ON", "SetGlobal", "DrawMeshInstanced pass 2 x1023",
                                                          "SetGlobal", "DrawMeshInstanced pass 2 x1023", "SetGlobal",
                                                          "DrawMeshInstanced pass 2 x454", "DisableShaderKeyword -LIGHTMAP_ON"}))
            << "frame " << frame;
    }
    GPUInstancing& group = *registry.instancings.at(id);
    // Each chunk has a property block of its own, so filling one does not overwrite the values of
    // another.
    ASSERT_EQ(group.chunkBlocks.size(), 3u);
    Zemble::CommandBuffer buffer("t");
    group.DrawBatch(*context, buffer);
    std::vector<std::pair<int, int>> ranges;
    std::vector<float> firstX;
    for (const auto& c : buffer.commands()) {
        if (c.op == Zemble::CommandOp::SetGlobal) ranges.emplace_back(buffer.detail(c).offset, buffer.detail(c).size);
        if (c.op == Zemble::CommandOp::DrawMeshInstanced) firstX.push_back(buffer.detail(c).matrices.front().m03);
    }
    // Offsets and sizes are in bytes, 16 per instance: the last chunk starts at 2046 * 16 = 32736
    // and covers 7264, ending at 40000, which is 2500 * 16.
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{0, 1023 * 16}, {1023 * 16, 1023 * 16}, {2046 * 16, 454 * 16}}));
    // Item puts the instance number into m03, so these values show that every chunk starts where
    // the one before it stopped.
    EXPECT_EQ(firstX, (std::vector<float>{0, 1023, 2046}));
}

// Forward wins over Forward_Mid, which wins over Forward_Low, wherever they stand in the shader.
// The wanted pass sits at index 1 in each matching case, so simply taking the first pass would
// fail. With no match the draw is still recorded, with pass -1.
TEST_F(InstancingTest, PassPreferenceOrder) {
    struct Case {
        std::vector<std::string> passes;
        int expected;
    } cases[] = {{{"Forward_Low", "Forward", "Forward_Mid"}, 1}, {{"Forward_Low", "Forward_Mid"}, 1},
                 {{"X", "Forward_Low"}, 1}, {{"X"}, -1}};
    for (const Case& c : cases) {
        InstancingDrawItem item = Item(-1, false);
        item.material = MaterialWith(c.passes);
        GPUInstances::Instance().Draw(*context);
        Zemble::CommandBuffer buffer("t");
        // Built by hand and not registered, so DrawBatch has to find the pass without help from
        // the registry.
        GPUInstancing draw;
        draw.mesh = item.mesh;
        draw.material = item.material;
        draw.matrices = item.matrices;
        draw.DrawBatch(*context, buffer);
        EXPECT_EQ(buffer.commands().back().pass, c.expected) << c.passes[0];
    }
}

TEST_F(InstancingTest, OneBufferForTheMainOrSceneCameraWithTheKeywordOffAfter) {
    Add(Item(0, false));
    Add(Item(-1, false, 2));
    // The first disable is the second group setting its own state, as it has no lightmap. The last
    // one is added by the registry after all groups, so that the keyword does not leak into
    // whatever is drawn next.
    const std::vector<std::string> expected = {"EnableShaderKeyword LIGHTMAP_ON", "SetGlobal",
                                               "DrawMeshInstanced pass 2 x3", "DisableShaderKeyword -LIGHTMAP_ON",
                                               "SetGlobal", "DrawMeshInstanced pass 2 x2",
                                               "DisableShaderKeyword -LIGHTMAP_ON"};
    EXPECT_EQ(DrawAndLog(), expected);
    context->isMainCamera = false;
    context->isSceneCamera = true;
    EXPECT_FALSE(DrawAndLog().empty());
    context->isSceneCamera = false;
    // The tags are tried one at a time, and each is cleared again before the next.
    for (bool* tag : {&context->isUICamera, &context->isCGCamera}) {
        *tag = true;
        EXPECT_TRUE(DrawAndLog().empty());
        *tag = false;
    }
    EXPECT_TRUE(DrawAndLog().empty()) << "a preview camera has none of the tags";
    // A device without instancing draws nothing; registration still works.
    context->isMainCamera = true;
    Zemble::DeviceFacts facts = Zemble::SystemInfo::Facts();
    facts.supportsInstancing = false;
    Zemble::SystemInfo::SetFacts(facts);
    // The pipeline keeps its own view of the device, so it must be reset before the changed facts
    // count.
    SystemInfos::Reset();
    EXPECT_TRUE(DrawAndLog().empty());
    // Two groups are registered already, so the id is 3: numbering goes on even where nothing can
    // be drawn.
    EXPECT_EQ(Add(Item(-1, false)), 3);
}

TEST_F(InstancingTest, LightmapChangesArePickedUpAndReleasedDrawsArePooled) {
    GPUInstances& registry = GPUInstances::Instance();
    // Lightmap index 1 means the second map, so it is out of range until two maps are set and
    // again after the list shrinks to one.
    const int32_t id = Add(Item(1, false));
    registry.Draw(*context);
    const Zemble::PropertyId lightmap("zemble_Lightmap");
    EXPECT_FALSE(registry.instancings.at(id)->propertyBlock.HasProperty(lightmap)) << "no second map yet";
    Ref<Zemble::Texture2D> a(Zemble::Object::Create<Zemble::Texture2D>(2, 2));
    Ref<Zemble::Texture2D> b(Zemble::Object::Create<Zemble::Texture2D>(2, 2));
    Zemble::LightmapSettings::SetLightmaps({Zemble::LightmapData{a, nullptr, nullptr}, Zemble::LightmapData{b, nullptr, nullptr}});
    registry.Draw(*context);
    EXPECT_EQ(registry.instancings.at(id)->propertyBlock.GetTexture(lightmap), b.get());
    Zemble::LightmapSettings::SetLightmaps({Zemble::LightmapData{a, nullptr, nullptr}});
    registry.Draw(*context);
    EXPECT_FALSE(registry.instancings.at(id)->propertyBlock.HasProperty(lightmap)) << "the old map is not kept";

    GPUInstancing* object = registry.instancings.at(id).get();
    registry.RemoveInstancing(id);
    // Removing the same id again must do nothing. If the object were pooled twice, two later
    // groups would be given the same one.
    registry.RemoveInstancing(id);
    EXPECT_EQ(registry.pooledCount(), 1u);
    EXPECT_FALSE(object->perDrawBuffer);
    // Marked dirty, so that the next group to take the object does not go on with the values of
    // the last.
    EXPECT_TRUE(object->isDirty);
    // The object is reused but the id is not, so an old id kept by a former owner cannot remove
    // the new group.
    EXPECT_EQ(Add(Item(-1, false)), id + 1);
    EXPECT_EQ(registry.instancings.at(id + 1).get(), object) << "the released object is reused";
}

TEST_F(InstancingTest, SceneComponentRegistersWhileEnabledAndNeverTwice) {
    auto* go = Zemble::GameObject::Create("Scene");
    // Inactive before the component is added, so that SetInstances is first tried on a component
    // that has not been enabled.
    go->SetActive(false);
    auto* scene = go->AddComponent<SRPScene>();
    EXPECT_EQ(scene->assetMask, AssetMaskFlag::Scene);
    GPUInstances& registry = GPUInstances::Instance();
    scene->SetInstances({Item(-1, false), Item(0, true)});
    EXPECT_EQ(scene->instancingIds, (std::vector<int32_t>{1, 2})) << "registered at once while disabled";
    go->SetActive(true);
    // The groups are in the registry already, so enabling must notice the ids it holds;
    // registering again would give 4.
    EXPECT_EQ(registry.instancings.size(), 2u) << "enabling does not hold them twice";
    go->SetActive(false);
    EXPECT_TRUE(registry.instancings.empty());
    go->SetActive(true);
    EXPECT_EQ(registry.instancings.size(), 2u);
    EXPECT_GT(scene->instancingIds.front(), 2) << "new ids";
    scene->SetInstances({});
    EXPECT_TRUE(registry.instancings.empty());
    EXPECT_TRUE(scene->instancingIds.empty());
    scene->SetInstances({Item(-1, false)});
    go->SetActive(false);
    // This replaces the group given while active, and it is registered although the object is
    // inactive. No disabling follows to withdraw it, so destruction has to do so.
    scene->SetInstances({Item(-1, false)});
    Zemble::Object::DestroyImmediate(go);
    EXPECT_TRUE(registry.instancings.empty()) << "groups set while disabled go with the component";
}

} // namespace
