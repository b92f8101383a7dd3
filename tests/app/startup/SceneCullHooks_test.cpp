// Start-up connects the scene optimisation to the scene LOD of the render modules.
#include <gtest/gtest.h>

#include "app/startup/HostStartup.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render/modules/lod/SRPSceneLOD.h"
#include "render/modules/lod/SceneLODsData.h"
#include "scene/SceneServices.h"

namespace {

// The scene LOD's renderers are those its transform paths reach from the culling root; a path
// that leaves the tree reaches nothing, and without data the scene keeps its own culling.
TEST(SceneCullHooks, TheSceneLodRenderersFollowTheTransformPathsFromTheCullingRoot) {
    using Vesk::Rendering::SRP::LOD::SceneLODsData;
    using Vesk::Rendering::SRP::LOD::SRPSceneLOD;
    HostStartup::Install();
    ASSERT_TRUE(SceneServices::Get().lodRenderers);
    ASSERT_TRUE(SceneServices::Get().lodCulling);
    Zemble::Ref<Zemble::GameObject> lodObject = Zemble::GameObject::Create("SRPSceneLOD");
    lodObject->SetActive(false);  // the streaming itself is not under test
    Zemble::Ref<SRPSceneLOD> lod = lodObject->AddComponent<SRPSceneLOD>();
    Zemble::Ref<Zemble::GameObject> root = Zemble::GameObject::Create("Models");
    Zemble::Ref<Zemble::GameObject> a = Zemble::GameObject::Create("a");
    Zemble::Ref<Zemble::GameObject> b = Zemble::GameObject::Create("b");
    Zemble::Ref<Zemble::GameObject> bChild = Zemble::GameObject::Create("b0");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    bChild->transform()->SetParent(b->transform());
    Zemble::Ref<Zemble::MeshRenderer> onA = a->AddComponent<Zemble::MeshRenderer>();
    Zemble::Ref<Zemble::MeshRenderer> onBChild = bChild->AddComponent<Zemble::MeshRenderer>();
    lod->lodCullingRoot = root;

    std::vector<Zemble::Renderer*> found;
    EXPECT_FALSE(SceneServices::Get().lodRenderers(lodObject.get(), found)) << "no data";

    Zemble::Ref<SceneLODsData> data = Zemble::Object::Create<SceneLODsData>();
    data->transformPaths = {{{0}}, {{1, 0}}, {{1}}, {{5}}, {{1, 0, 3}}, {{-1}}};
    lod->lodData = data;
    ASSERT_TRUE(SceneServices::Get().lodRenderers(lodObject.get(), found));
    ASSERT_EQ(found.size(), 2u) << "b carries no renderer; the last three paths leave the tree";
    EXPECT_EQ(found[0], onA.get());
    EXPECT_EQ(found[1], onBChild.get());

    SceneServices::Get().lodCulling(lodObject.get(), false);
    EXPECT_FALSE(lod->cullingEnabled);
    SceneServices::Get().lodCulling(lodObject.get(), true);
    EXPECT_TRUE(lod->cullingEnabled);
    for (auto* go : {lodObject.get(), root.get()}) Zemble::Object::DestroyImmediate(go);
}

} // namespace
