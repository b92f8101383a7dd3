#include <gtest/gtest.h>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"

using namespace Zemble;

namespace {
bool Near(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) { return Vector3::Distance(a, b) <= tolerance; }

Mesh* UnitCube() {
    auto* mesh = Object::Create<Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}});
    mesh->SetTriangles({0, 1, 2});
    mesh->RecalculateBounds();
    return mesh;
}
} // namespace

TEST(Renderers, WorldBoundsFollowMeshAndTransform) {
    FrameStepper frames;
    auto* go = GameObject::Create("box");
    go->AddComponent<MeshFilter>()->sharedMesh = UnitCube();
    auto* renderer = go->AddComponent<MeshRenderer>();
    go->transform()->SetPosition(Vector3(10, 0, 0));
    go->transform()->SetLocalScale(Vector3(2, 4, 1));
    EXPECT_TRUE(Near(renderer->bounds().center, Vector3(10, 0, 0)));
    EXPECT_TRUE(Near(renderer->bounds().size(), Vector3(2, 4, 1)));
    // Turned 45 degrees about y: the unit-by-2 footprint widens to its diagonal fit.
    go->transform()->SetLocalScale(Vector3::one);
    go->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    float diagonal = std::sqrt(2.0f);
    EXPECT_TRUE(Near(renderer->bounds().size(), Vector3(diagonal, 1, diagonal), 1e-3f)) << renderer->bounds().size();
}

// The world matrix a renderer keeps must follow every move of its transform or of a parent,
// a new parent, and a copy of the object placed elsewhere.
TEST(Renderers, WorldMatrixFollowsTransformAndParentChanges) {
    FrameStepper frames;
    auto* parent = GameObject::Create("parent");
    auto* go = GameObject::Create("child");
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto expectCurrent = [&](MeshRenderer* r, const char* step) {
        EXPECT_EQ(r->localToWorldMatrix(), r->transform()->localToWorldMatrix()) << step;
    };
    expectCurrent(renderer, "fresh");
    go->transform()->SetPosition(Vector3(1, 2, 3));
    expectCurrent(renderer, "moved");
    go->transform()->SetParent(parent->transform(), false);
    expectCurrent(renderer, "parented");
    parent->transform()->SetLocalScale(Vector3(2, 2, 2));
    expectCurrent(renderer, "parent scaled");
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    expectCurrent(renderer, "parent turned");
    frames.Step();
    go->transform()->SetLocalPosition(Vector3::zero);
    expectCurrent(renderer, "next frame");

    auto* copy = static_cast<GameObject*>(Object::Instantiate(go))->GetComponent<MeshRenderer>();
    ASSERT_NE(copy, nullptr);
    (void)renderer->localToWorldMatrix();
    copy->transform()->SetPosition(Vector3(-5, 0, 0));
    expectCurrent(copy, "copy placed");
    expectCurrent(renderer, "original after the copy moved");
}

// The renderer keeps the filter it found between draws: each change to the filters or their
// meshes must reach the next mesh() all the same.
TEST(Renderers, DrawnMeshFollowsFilterChanges) {
    FrameStepper frames;
    Ref<Mesh> a = UnitCube(), b = UnitCube(), c = UnitCube();
    auto* go = GameObject::Create("r");
    Ref<MeshRenderer> renderer = go->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->drawnMesh(), nullptr) << "no filter yet";

    Ref<MeshFilter> first = go->AddComponent<MeshFilter>();
    first->sharedMesh = a;
    EXPECT_EQ(renderer->drawnMesh(), a.get()) << "a filter added after a look-up without one";
    first->sharedMesh = b;
    EXPECT_EQ(renderer->drawnMesh(), b.get()) << "the filter's mesh swapped";

    Ref<MeshFilter> second = go->AddComponent<MeshFilter>();
    second->sharedMesh = c;
    EXPECT_EQ(renderer->drawnMesh(), b.get()) << "the first filter still answers";
    Object::DestroyImmediate(first.get());
    EXPECT_EQ(renderer->drawnMesh(), c.get()) << "the first filter destroyed";
    Object::Destroy(second.get());
    frames.Step();
    EXPECT_EQ(renderer->drawnMesh(), nullptr) << "the last filter destroyed at the end of the frame";

    // A filter on another object leaves this renderer's answer alone.
    GameObject::Create("other")->AddComponent<MeshFilter>()->sharedMesh = a;
    EXPECT_EQ(renderer->drawnMesh(), nullptr);
    // A copy finds its own filter, not the original's.
    go->AddComponent<MeshFilter>()->sharedMesh = a;
    EXPECT_EQ(renderer->drawnMesh(), a.get());
    auto* copy = static_cast<GameObject*>(Object::Instantiate(go));
    copy->GetComponent<MeshFilter>()->sharedMesh = b;
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->drawnMesh(), b.get());
    EXPECT_EQ(renderer->drawnMesh(), a.get());
}

TEST(Renderers, MaterialsAreCopiedOnceOnFirstAccess) {
    FrameStepper frames;
    auto* shader = Object::Create<Shader>();
    auto* shared = Material::Create(shader);
    shared->SetName("Stone");
    auto* renderer = GameObject::Create("r")->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterials({shared, nullptr});
    EXPECT_EQ(renderer->sharedMaterial(), shared);

    Material* own = renderer->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Stone (Instance)");
    EXPECT_EQ(own->shader(), shader);
    EXPECT_EQ(renderer->sharedMaterial(), own);
    EXPECT_EQ(renderer->material(), own);  // no second copy
    EXPECT_EQ(renderer->materials()[1].get(), nullptr);

    // A new shared material is copied again on the next access.
    renderer->SetSharedMaterial(shared);
    EXPECT_NE(renderer->material(), own);
}

TEST(Renderers, PropertyBlockIsCopiedInAndOut) {
    FrameStepper frames;
    auto* renderer = GameObject::Create("r")->AddComponent<MeshRenderer>();
    PropertyId tint = PropertyId("_Tint");
    MaterialPropertyBlock block;
    block.SetFloat(tint, 3.0f);
    renderer->SetPropertyBlock(&block);
    block.SetFloat(tint, 4.0f);  // later changes do not reach the renderer
    MaterialPropertyBlock out;
    renderer->GetPropertyBlock(out);
    EXPECT_EQ(out.GetFloat(tint), 3.0f);
    renderer->SetPropertyBlock(nullptr);
    EXPECT_FALSE(renderer->HasPropertyBlock());
    renderer->GetPropertyBlock(out);
    EXPECT_TRUE(out.isEmpty());
}

TEST(Renderers, FieldsCloneWithTheObject) {
    FrameStepper frames;
    auto* go = GameObject::Create("r");
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->sortingOrder = 7;
    renderer->lightmapIndex = 2;
    renderer->lightmapScaleOffset = Vector4(0.5f, 0.5f, 0.25f, 0);
    renderer->shadowCastingMode = ShadowCastingMode::ShadowsOnly;
    auto* copy = static_cast<GameObject*>(Object::Instantiate(go))->GetComponent<MeshRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sortingOrder, 7);
    EXPECT_EQ(copy->lightmapIndex, 2);
    EXPECT_EQ(copy->lightmapScaleOffset, Vector4(0.5f, 0.5f, 0.25f, 0));
    EXPECT_EQ(copy->shadowCastingMode, ShadowCastingMode::ShadowsOnly);
}

TEST(Renderers, BakeMeshOfTwoBones) {
    FrameStepper frames;
    auto* root = GameObject::Create("skin");
    auto* boneA = GameObject::Create("a")->transform();
    auto* boneB = GameObject::Create("b")->transform();
    boneA->SetParent(root->transform());
    boneB->SetParent(boneA);
    boneB->SetLocalPosition(Vector3(0, 1, 0));

    auto* mesh = Object::Create<Mesh>();
    // A vertex on each bone and one shared half and half.
    mesh->SetVertices({{0, 0, 0}, {0, 2, 0}, {1, 1, 0}});
    mesh->SetNormals({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    mesh->SetTriangles({0, 1, 2});
    BoneWeight onA{1, 0, 0, 0, 0, 0, 0, 0}, onB{1, 0, 0, 0, 1, 0, 0, 0}, half{0.5f, 0.5f, 0, 0, 0, 1, 0, 0};
    mesh->SetBoneWeights({onA, onB, half});
    // Bind poses: the bones' world-to-local at bind time.
    mesh->SetBindposes({boneA->worldToLocalMatrix(), boneB->worldToLocalMatrix()});

    auto* skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = mesh;
    skin->bones = {boneA, boneB};

    Mesh baked;
    skin->BakeMesh(baked);
    ASSERT_EQ(baked.vertices().size(), 3u);
    EXPECT_TRUE(Near(baked.vertices()[2], Vector3(1, 1, 0)));  // in the bind pose nothing moves

    // Bone b turns 90 degrees about z: its vertex swings around b's origin (0, 1, 0).
    boneB->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    skin->BakeMesh(baked);
    EXPECT_TRUE(Near(baked.vertices()[0], Vector3(0, 0, 0)));
    EXPECT_TRUE(Near(baked.vertices()[1], Vector3(-1, 1, 0))) << baked.vertices()[1];
    // Half on each: the mean of (1, 1, 0) and its turn about (0, 1, 0), (0, 2, 0).
    EXPECT_TRUE(Near(baked.vertices()[2], Vector3(0.5f, 1.5f, 0))) << baked.vertices()[2];
    EXPECT_TRUE(Near(baked.normals()[1], Vector3(0, 1, 0))) << baked.normals()[1];
    EXPECT_EQ(baked.triangles(), (std::vector<int>{0, 1, 2}));

    // The renderer's own transform: the result is in its local space.
    root->transform()->SetPosition(Vector3(5, 0, 0));
    skin->BakeMesh(baked);
    EXPECT_TRUE(Near(baked.vertices()[1], Vector3(-1, 1, 0))) << baked.vertices()[1];
}

TEST(Renderers, BakeMeshSendsABoneIndexPastTheBonesToTheRootBone) {
    FrameStepper frames;
    auto* root = GameObject::Create("skin");
    auto* boneA = GameObject::Create("a")->transform();
    auto* boneB = GameObject::Create("b")->transform();
    boneA->SetParent(root->transform());
    boneB->SetParent(boneA);
    boneB->SetLocalPosition(Vector3(0, 1, 0));
    auto* mesh = Object::Create<Mesh>();
    mesh->SetVertices({{0, 2, 0}, {0, 2, 0}});
    mesh->SetNormals({{1, 0, 0}, {1, 0, 0}});
    mesh->SetTriangles({0, 1, 1});
    BoneWeight onB{1, 0, 0, 0, 1, 0, 0, 0}, past{1, 0, 0, 0, 7, 0, 0, 0};
    mesh->SetBoneWeights({onB, past});
    mesh->SetBindposes({boneA->worldToLocalMatrix(), boneB->worldToLocalMatrix()});
    auto* skin = root->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = mesh;
    skin->bones = {boneA, boneB};
    skin->rootBone = boneB;
    boneB->SetLocalRotation(Quaternion::Euler(0, 0, 90));

    Mesh baked;
    skin->BakeMesh(baked);
    // Bone 7 does not exist: the vertex moves with the root bone, exactly as bone b's does.
    EXPECT_TRUE(Near(baked.vertices()[1], baked.vertices()[0])) << baked.vertices()[1];
    EXPECT_TRUE(Near(baked.vertices()[1], Vector3(-1, 1, 0))) << baked.vertices()[1];

    // A root bone outside the array: its transform alone, no bind pose.
    auto* outside = GameObject::Create("outside")->transform();
    outside->SetPosition(Vector3(0, 0, 3));
    skin->rootBone = outside;
    skin->BakeMesh(baked);
    EXPECT_TRUE(Near(baked.vertices()[1], Vector3(0, 2, 3))) << baked.vertices()[1];
    // No root bone: the vertex stays where the mesh has it.
    skin->rootBone = nullptr;
    skin->BakeMesh(baked);
    EXPECT_TRUE(Near(baked.vertices()[1], Vector3(0, 2, 0))) << baked.vertices()[1];
}
