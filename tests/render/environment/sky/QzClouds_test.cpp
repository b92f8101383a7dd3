/*
 * Drives the cloud component, its render feature, the compute-noise component, the bubbles and the
 * volume light object through activation and frames, then reads back what they wrote. The cloud
 * component holds the frame counters and the materials, and the feature works from them when it
 * executes. The noise component makes a texture, hands it to the cloud component on the same
 * object and holds the feature. The fixture registers the sky kernels before a test body runs,
 * because the noise is made as soon as its component is activated.
 */
#include <gtest/gtest.h>

#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/ShaderPass.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/render/ComputeTextureView.h"
#include "platform/engine/render/MeshFilter.h"
#include "render/environment/sky/QzBubbleBehaviour.h"
#include "render/environment/sky/QzCloudCS.h"
#include "render/environment/sky/QzCloudFeature.h"
#include "render/environment/sky/QzCloudObj.h"
#include "render/environment/sky/QzProceduralMesh.h"
#include "render/environment/sky/QzVolumLightObject.h"
#include "render/environment/sky/SkyKernels.h"
#include "render/pipeline/frame/Features.h"
#include "support/LogCapture.h"
#include "tests/render/environment/features/FeatureTestSupport.h"

using namespace Vesk::Rendering::Environment;
using Vesk::Rendering::SRP::Features;
using Vesk::Rendering::SRP::QzCloudFeature;
using Zemble::GameObject;
using Zemble::Ref;
using Zemble::Vector3;

namespace {

// The passes carry a name and empty state only. That is enough here, since the tests look at
// sizes, texture bindings and recorded blits, not at rendered pixels.
Zemble::Shader* TwoPassShader(const char* name) {
    Zemble::Shader* shader = Zemble::Shader::Create(name);
    shader->SetPasses({Zemble::ShaderPass{"March", {}, 0, {}}, Zemble::ShaderPass{"Accumulate", {}, 0, {}}});
    return shader;
}

// Gathers the objects a test hands to Keep and destroys them after the body, also when an ASSERT
// ends it early.
class CloudTest : public featurerun::FeatureTest {
protected:
    CloudTest() { SkyKernels::Register(); }
    ~CloudTest() override {
        for (auto& o : made) Zemble::Object::DestroyImmediate(o);
    }
    // Records the object for teardown and returns the same pointer, so a creation call can be
    // wrapped in place.
    template <class T, class... A>
    T* Keep(T* object) {
        made.emplace_back(object);
        return object;
    }
    std::vector<Ref<Zemble::Object>> made;
};

// One UpdateMatProperty call is one step through a cycle of sixteen. frameIndex counts the steps,
// and orderIndex moves on only when frameIndex wraps.
TEST_F(CloudTest, JitterAndRaymarchOffsetsFollowTheTables) {
    GameObject* go = Keep(GameObject::Create("clouds"));
    auto* obj = go->AddComponent<QzCloudObj>();
    obj->mat = Keep(Zemble::Material::Create(Zemble::Shader::Create("Clouds")));
    obj->mat->SetFloat("_uCloudsTurbulenceSpeed", 2);
    obj->UpdateMatProperty();
    // The table entry at [1][2] is therefore 14: 0.5 + 14/16 = 1.375. The jitter checked next is
    // the same pair of indices, (1, 2).
    EXPECT_FLOAT_EQ(obj->mat->GetFloat("_uRaymarchOffset"), 1.375f);  // 8/16 + bayer[1][2]/16
    EXPECT_EQ(obj->mat->GetVector("_uJitter"), Zemble::Vector4(1, 2, 0, 0));
    EXPECT_EQ(obj->mat->GetFloat("_uSize"), 2048);
    EXPECT_EQ(obj->mat->GetFloat("_uDetailCloudOffset"), 0);  // the value before the step
    // One call was made above, so fourteen more bring the count to 15, the last step before the
    // wrap.
    for (int i = 0; i < 14; ++i) obj->UpdateMatProperty();
    EXPECT_EQ(obj->frameIndex, 15);
    EXPECT_EQ(obj->orderIndex, 0);
    obj->UpdateMatProperty();  // the sixteenth wraps
    EXPECT_EQ(obj->frameIndex, 0);
    EXPECT_EQ(obj->orderIndex, 1);
}

// The two history buffers take turns: a run shows one of them, binds the other as the previous
// frame and flips historyIndex. The low-resolution buffer is a quarter of the history width, 512
// to 2048 and 256 to 1024.
TEST_F(CloudTest, FeatureSwapsHistoriesAndRemakesTexturesOnQuality) {
    GameObject* go = Keep(GameObject::Create("clouds"));
    auto* obj = go->AddComponent<QzCloudObj>();
    QzCloudFeature feature(obj);
    // Without a material the feature must neither allocate buffers nor advance the frame counter,
    // or the first real frame would start partway through the cycle.
    feature.Execute(Vesk::Rendering::SRP::PassEvent::AfterRenderingOpaques, context);  // no material: nothing
    EXPECT_FALSE(feature.lowResBuffer);
    EXPECT_EQ(obj->frameIndex, 0);

    obj->mat = Keep(Zemble::Material::Create(TwoPassShader("Clouds")));
    obj->matRender = Keep(Zemble::Material::Create(Zemble::Shader::Create("CloudShow")));
    feature.Execute(Vesk::Rendering::SRP::PassEvent::AfterRenderingOpaques, context);
    ASSERT_TRUE(feature.lowResBuffer);
    EXPECT_EQ(feature.lowResBuffer->width(), 512);
    EXPECT_EQ(feature.historyBuffers[0]->width(), 2048);
    EXPECT_EQ(feature.historyIndex, 1);
    // The run wrote with index 0 and then flipped, so index 1 now names the older buffer, which is
    // bound as the previous frame.
    EXPECT_EQ(obj->matRender->GetTexture("_MainTex"), feature.historyBuffers[0].get());
    EXPECT_EQ(obj->mat->GetTexture("_uPreviousCloudTex"), feature.historyBuffers[1].get());
    Zemble::RenderTexture* low = feature.lowResBuffer.get();
    feature.Execute(Vesk::Rendering::SRP::PassEvent::AfterRenderingOpaques, context);
    EXPECT_EQ(feature.historyIndex, 0);
    EXPECT_EQ(obj->matRender->GetTexture("_MainTex"), feature.historyBuffers[1].get());
    // An unchanged quality keeps the same buffer, so nothing is reallocated from frame to frame.
    EXPECT_EQ(feature.lowResBuffer.get(), low);
    EXPECT_EQ(Submitted("Render Clouds", Zemble::CommandOp::Blit), 2);

    // Both histories have to shrink together. If one kept 2048, the next swap would mix two sizes.
    obj->performance = CloudPerformance::Low;
    feature.Execute(Vesk::Rendering::SRP::PassEvent::AfterRenderingOpaques, context);
    EXPECT_EQ(feature.lowResBuffer->width(), 256);
    EXPECT_EQ(feature.historyBuffers[0]->width(), 1024);
    EXPECT_EQ(feature.historyBuffers[1]->width(), 1024);
}

TEST_F(CloudTest, ComponentMakesNoiseRegistersAndHandsNewNoiseOver) {
    GameObject* go = Keep(GameObject::Create("clouds"));
    // The object stays inactive while it is put together, so that activation finds the noise
    // source and the compute shader already assigned.
    go->SetActive(false);
    go->AddComponent<Zemble::MeshFilter>();
    auto* obj = go->AddComponent<QzCloudObj>();
    auto* cs = go->AddComponent<QzCloudCS>();
    cs->cpuBaseNoise = Keep(Zemble::Object::Create<Zemble::Texture2D>(20, 20));
    // With groups of 8, a side of 20 needs three groups. Two would cover texels 0 to 15 only and
    // leave texel 19 unwritten.
    cs->noiseCompute = Keep(Zemble::Object::Create<Zemble::ComputeShader>(SkyKernels::kCloudNoiseShader,
                                                                           std::vector<std::string>{"CSBaseNoiseMain"}));
    go->SetActive(true);
    ASSERT_TRUE(cs->baseNoiseTexture);
    EXPECT_EQ(cs->baseNoiseTexture->name(), "baseNoise");
    EXPECT_EQ(obj->_baseNoiseTexture.get(), cs->baseNoiseTexture.get());
    EXPECT_EQ(go->GetComponent<Zemble::MeshFilter>()->sharedMesh.get(), QzProceduralMesh::GetHemisphere());
    // 20 is not a multiple of 8: the last texel is still written.
    EXPECT_EQ(Zemble::ComputeTextureView(cs->baseNoiseTexture.get(), 0).Load(19, 19).a, 1.0f);
    ASSERT_TRUE(cs->cloudFeature);
    // Kept as a plain pointer so that the identity of the feature can be compared after the object
    // is switched off and on.
    QzCloudFeature* feature = cs->cloudFeature.get();

    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(cs->cloudFeature.get(), feature);  // the same feature again
    EXPECT_EQ(obj->_baseNoiseTexture.get(), cs->baseNoiseTexture.get());

    testsupport::LogCapture log;
    GameObject* bare = Keep(GameObject::Create("bare"));
    // This object is already active, so the missing cloud component is reported during
    // AddComponent, without a frame being stepped.
    auto* lone = bare->AddComponent<QzCloudCS>();
    EXPECT_FALSE(lone->cloudFeature);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "QzCloudObj"));
}

// Uses a fixed random seed, so the random parts of the motion repeat from run to run.
TEST_F(CloudTest, BubblesShedTwoSmallOnesAndRiseOut) {
    Zemble::Random::InitState(1234);
    GameObject* parent = Keep(GameObject::Create("water"));
    GameObject* templ = Keep(GameObject::Create("small"));
    // The template stays inactive so that it does not act as a bubble in the scene itself; only
    // its copies should.
    templ->SetActive(false);
    templ->AddComponent<QzSmallBubbleBehaviour>();
    GameObject* big = GameObject::Create("bubble");
    big->transform()->SetParent(parent->transform());
    auto* bubble = big->AddComponent<QzBubbleBehaviour>();
    // With no average updrift and the surface at 10, the bubble stays under water during the four
    // frames and has time to shed both small ones.
    bubble->averageUpdrift = 0;
    bubble->waterLevel = 10;
    bubble->smallBubble = templ;
    for (int i = 0; i < 4; ++i) frames.Step();
    EXPECT_EQ(bubble->spawnedCount, 2);
    EXPECT_EQ(parent->transform()->childCount(), 3);  // the big one and two small siblings
    EXPECT_FLOAT_EQ(templ->GetComponent<QzSmallBubbleBehaviour>()->averageUpdrift, 0);

    // A bubble above the water sheds once and goes in its first frame; no template, nothing shed.
    GameObject* high = GameObject::Create("high");
    high->transform()->SetPosition(Vector3(0, 20, 0));
    auto* lonely = high->AddComponent<QzBubbleBehaviour>();
    lonely->waterLevel = 10;
    // The bubble destroys its own object, so a raw pointer would dangle after the frames. The Ref
    // reads as empty instead.
    Ref<GameObject> highRef = high;
    frames.Step();
    frames.Step();
    EXPECT_FALSE(highRef);

    GameObject* small = Keep(GameObject::Create("s"));
    auto* s = small->AddComponent<QzSmallBubbleBehaviour>();
    s->averageUpdrift = 2;
    // A surface at 100 keeps this bubble alive through the frame, so its component can still be
    // read afterwards.
    s->waterLevel = 100;
    frames.Step();
    // The offset is random and may have either sign, so its size is checked against the limit and
    // not its value.
    EXPECT_LE(std::fabs(s->updriftOffset), 1.5f);
}

// Nothing is assigned to the component, so the 2 and the middle level are its own defaults.
TEST_F(CloudTest, VolumeLightObjectWritesOnlyItsScatter) {
    GameObject* go = Keep(GameObject::Create("vl"));
    auto* vl = go->AddComponent<QzVolumLightObject>();
    auto* m = Keep(Zemble::Material::Create(Zemble::Shader::Create("Fog")));
    vl->UpdateShader(m);
    EXPECT_EQ(m->GetFloat("_WeatherMakerFogDirectionalLightScatterIntensity"), 2);
    EXPECT_EQ(vl->vLLevel, VLLevel::middle);
}

} // namespace
