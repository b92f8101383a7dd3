/*
 * Builds small skinned parts and a four-bone skeleton, then checks how the binder attaches the
 * parts and merges them into one mesh. Each part starts with its own copies of the bones it names;
 * Bind swaps these for the skeleton's bones of the same name, and the combine step rewrites bone
 * indices and texture coordinates for the shared skeleton and atlas. Parts are added first, then
 * Bind is called, then the combine. Merged part objects are gone a frame later, so the tests step
 * a frame before looking at them.
 */
#include <gtest/gtest.h>

#include "render/materials/SkinnedMeshBinder.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/gui/TextureCombiner.h"
#include "support/LogCapture.h"

using Takrel::SkinnedMeshBinder;
using Zemble::GameObject;
using Zemble::Ref;
using Zemble::Transform;
using Zemble::Vector2;
using Zemble::Vector3;

namespace {

class SkinnedMeshBinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The combiner is one instance for the whole process, so whatever an earlier test left in
        // it is dropped before new atlases are built.
        Takrel::TextureCombiner::Instance().Clear();
        // Skeleton: Root > Spine > Head, and Root > Hand.
        root = GameObject::Create("Root")->transform();
        spine = Child("Spine", root);
        head = Child("Head", spine);
        hand = Child("Hand", root);
    }
    Transform* Child(const char* name, Transform* parent) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetParent(parent, false);
        return t;
    }
    // A part of `vertices` vertices, u running 0..1 along them, bound to bones of these names
    // (the part's own copies), drawn with a textured material.
    Zemble::SkinnedMeshRenderer* Part(const char* name, int vertices, std::vector<std::string> boneNames, int textureWidth) {
        auto* go = GameObject::Create(name);
        auto* renderer = go->AddComponent<Zemble::SkinnedMeshRenderer>();
        auto* mesh = Zemble::Object::Create<Zemble::Mesh>();
        std::vector<Vector3> positions;
        std::vector<Vector2> uvs;
        std::vector<Zemble::BoneWeight> weights;
        for (int i = 0; i < vertices; ++i) {
            positions.emplace_back(float(i), 0.0f, 0.0f);
            // Needs at least two vertices, as one would divide by zero. Four vertices get u = 0,
            // 1/3, 2/3 and 1, so the first and last vertex mark the edges of the part's atlas
            // rectangle.
            uvs.emplace_back(float(i) / float(vertices - 1), 1.0f);
            Zemble::BoneWeight w;
            w.weight0 = 1.0f;
            // Each vertex hangs on a single bone with full weight, taken in turn: with two names,
            // even vertices use bone 0 and odd ones bone 1. The name list must not be empty,
            // because of the modulo.
            w.boneIndex0 = i % int(boneNames.size());
            weights.push_back(w);
        }
        std::vector<int> triangles;
        // Overlapping triangles along the row: four vertices give (0,1,2) and (1,2,3).
        for (int i = 0; i + 2 < vertices; ++i) triangles.insert(triangles.end(), {i, i + 1, i + 2});
        mesh->SetVertices(positions);
        mesh->SetUVs(0, uvs);
        mesh->SetTriangles(triangles);
        mesh->SetBoneWeights(weights);
        renderer->sharedMesh = mesh;
        for (const auto& b : boneNames) renderer->bones.emplace_back(Child(b.c_str(), go->transform()));
        auto* texture = Zemble::Object::Create<Zemble::Texture2D>(textureWidth, 8);
        texture->SetName(std::string(name) + "Tex");
        auto* material = Zemble::Material::Create(static_cast<Zemble::Shader*>(nullptr));
        // The atlas is later read back from this same property of the combined material.
        material->SetTexture(Zemble::Shader::PropertyToID("_MainTex"), texture);
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    Transform *root = nullptr, *spine = nullptr, *head = nullptr, *hand = nullptr;
};

TEST_F(SkinnedMeshBinderTest, BindRebindsByNameAndReportsMissingBones) {
    auto* body = Part("Body", 4, {"Spine", "Tail"}, 8);
    SkinnedMeshBinder binder;
    binder.AddRenderer(body, nullptr);
    binder.Bind(root);
    // The order is depth first, parent before children: Head, the child of Spine, comes before
    // Hand, the sibling of Spine. Combined bone indices refer to this order.
    EXPECT_EQ(binder.boneOrder(), (std::vector<std::string>{"Root", "Spine", "Head", "Hand"}));
    ASSERT_EQ(body->bones.size(), 2u);
    EXPECT_EQ(body->bones[0].get(), spine);
    // A bone that is not found keeps its slot as null. Dropping the slot would shift later bones
    // away from the indices stored in the mesh weights.
    EXPECT_EQ(body->bones[1], nullptr);
    // The part was added with a null root, so the skeleton's own root takes that place.
    EXPECT_EQ(body->rootBone.get(), root);
    EXPECT_TRUE(log.Contains("Can not find the bone: Tail"));

    // A second skeleton takes over.
    Transform* other = GameObject::Create("Other")->transform();
    // Same name but another object, so comparing pointers shows that the second Bind looked the
    // name up again.
    Transform* otherSpine = Child("Spine", other);
    binder.Bind(other);
    EXPECT_EQ(body->bones[0].get(), otherSpine);
    EXPECT_EQ(body->rootBone.get(), other);
}

TEST_F(SkinnedMeshBinderTest, CombineMergesPartsWithAtlasRectanglesPerVertexRange) {
    auto* left = Part("Left", 4, {"Spine", "Head"}, 8);
    auto* right = Part("Right", 6, {"Hand", "Ghost"}, 8);
    // This reference compares equal to null once the object is destroyed, which lets the test see
    // the removal without touching a dead pointer.
    Ref<GameObject> leftObject(left->gameObject());
    SkinnedMeshBinder binder;
    binder.AddRenderer(left, nullptr);
    binder.AddRenderer(right, nullptr);
    // Combine reads the parts' own bones, so they keep their copies until then.
    auto* target = GameObject::Create("Character");
    binder.Bind(root);
    auto* combined = binder.CombineSkinedMeshes(target);
    ASSERT_NE(combined, nullptr);
    Zemble::Mesh* mesh = combined->sharedMesh.get();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name(), "Combined Skin Mesh");
    EXPECT_EQ(mesh->hideFlags(), Zemble::HideFlags::DontSave);
    ASSERT_EQ(mesh->vertices().size(), 10u);
    EXPECT_EQ(mesh->subMeshCount(), 1);

    auto* atlas = dynamic_cast<Zemble::Texture2D*>(combined->sharedMaterial()->GetTexture(Zemble::Shader::PropertyToID("_MainTex")));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->name(), "Combined Atlas");
    // Two textures of 8 by 8 sit side by side: 8 + 8 wide, still 8 high.
    EXPECT_EQ(atlas->width(), 16);
    EXPECT_EQ(atlas->height(), 8);
    // Vertices 0 to 3 come from the left part and 4 to 9 from the right. Left u becomes u * 0.5
    // and right u becomes 0.5 + u * 0.5, so vertex 9 with u = 1 ends at 1.
    const auto& uv = mesh->uv(0);
    EXPECT_NEAR(uv[3].x, 0.5f, 1e-5) << "the last vertex of part one: u = 1 scaled into the left half";
    EXPECT_NEAR(uv[4].x, 0.5f, 1e-5) << "the first vertex of part two: u = 0 moved into the right half";
    EXPECT_NEAR(uv[9].x, 1.0f, 1e-5);
    EXPECT_NEAR(uv[0].x, 0.0f, 1e-5);

    // Bones go by the skeleton's order; a part bone the skeleton lacks pulls nothing.
    ASSERT_EQ(combined->bones.size(), 4u);
    const auto& weights = mesh->boneWeights();
    ASSERT_EQ(weights.size(), 10u);
    // Indices are now positions in the skeleton order Root 0, Spine 1, Head 2, Hand 3. Vertex 5 is
    // the right part's second and hung on Ghost, which has no position, so it gets -1 together
    // with weight 0.
    EXPECT_EQ(weights[0].boneIndex0, 1);  // Spine
    EXPECT_EQ(weights[1].boneIndex0, 2);  // Head
    EXPECT_EQ(weights[4].boneIndex0, 3);  // Hand
    EXPECT_EQ(weights[5].boneIndex0, -1);
    EXPECT_EQ(weights[5].weight0, 0.0f);
    // One bind pose for each skeleton bone, since bones and bind poses are matched by index.
    EXPECT_EQ(mesh->bindposes().size(), 4u);
    frames.Step();
    EXPECT_EQ(leftObject, nullptr) << "merged parts go";
}

TEST_F(SkinnedMeshBinderTest, APartWhoseRootIsMissingIsLeftOutWhole) {
    auto* lost = Part("Lost", 3, {"Spine"}, 8);
    auto* kept = Part("Kept", 4, {"Spine"}, 8);
    // Stands outside the skeleton, so looking up this root's name under Root finds nothing.
    Transform* nowhere = GameObject::Create("Nowhere")->transform();
    Ref<GameObject> lostObject(lost->gameObject());
    SkinnedMeshBinder binder;
    binder.AddRenderer(lost, nowhere);
    binder.AddRenderer(kept, head);
    binder.Bind(root);
    // Moved after Bind and before the combine, so the combine has to use the bone's position at
    // that moment. Vertex 0 lies at the origin of its part and therefore ends at y = 2.
    head->SetPosition({0, 2, 0});
    auto* combined = binder.CombineSkinedMeshes(GameObject::Create("Character"));
    EXPECT_TRUE(log.Contains("The bone Nowhere is not existed."));
    Zemble::Mesh* mesh = combined->sharedMesh.get();
    ASSERT_EQ(mesh->vertices().size(), 4u) << "only the placed part";
    // Weights are matched to vertices by index, so the left-out part must not leave its three
    // weights behind.
    EXPECT_EQ(mesh->boneWeights().size(), 4u);
    EXPECT_NEAR(mesh->vertices()[0].y, 2.0f, 1e-5) << "placed at the skeleton's bone of its root's name";
    EXPECT_NEAR(mesh->uv(0)[3].x, 1.0f, 1e-5) << "the kept part owns the whole atlas";
    frames.Step();
    EXPECT_NE(lostObject, nullptr) << "the left-out part is kept";
}

} // namespace
