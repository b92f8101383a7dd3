/*
 * Checks how footprints are written into a shared ring of quads, one mesh for each material. The
 * manager looks up or makes the mesh for the footprint's material, and the mesh writes corners and
 * fade times into its next slot. The manager is a single instance that outlives a test, so each
 * test uses a material of its own.
 */
#include "actors/movement/Footprint.h"

#include <gtest/gtest.h>

#include "actors/movement/FootprintManager.h"
#include "actors/movement/FootprintMesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"

namespace {

using Takrel::Footprint;
using Takrel::FootprintManager;
using Zemble::Vector3;

class FootprintTest : public ::testing::Test {
protected:
    // Makes a footprint with a new material; the material's name reappears in the name of the mesh
    // object.
    Footprint* Kind(const char* materialName) {
        auto* material = Zemble::Material::Create(Zemble::Shader::Create("Takrel/Footprint"));
        material->SetName(materialName);
        auto* footprint = Footprint::New();
        footprint->material = material;
        return footprint;
    }
    Zemble::FrameStepper frames;
};

TEST_F(FootprintTest, QuadCornersTimesAndTheRingWrap) {
    Footprint* boot = Kind("Boot");
    // Moves the clock to 10 s first, so the fade start written below differs from a plain delay of
    // 5.
    frames.StepSeconds(10.0, 0.25);
    auto& manager = FootprintManager::Instance();
    manager.AddFootprint(Vector3(1, 0, 2), Vector3::forward, Vector3::right, boot);
    auto* mesh = manager.MeshOf(boot->material.get());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->gameObject()->name(), "Footprint: Boot");
    const auto& v = mesh->mesh()->vertices();
    // 64 slots of four vertices, allocated in full with the first footprint.
    ASSERT_EQ(v.size(), 256u);
    // The quad reaches 0.075 to each side and 0.25 ahead and behind, raised by 0.02.
    EXPECT_EQ(v[0], Vector3(1 - 0.075f, 0.02f, 2 + 0.25f));
    EXPECT_EQ(v[3], Vector3(1 + 0.075f, 0.02f, 2 - 0.25f));
    EXPECT_EQ(mesh->mesh()->uv(1)[2], Zemble::Vector2(15, 1)) << "fade starts at 10 s + 5 s, lasts 1 s";
    EXPECT_EQ(mesh->mesh()->triangles()[5], 3);
    EXPECT_EQ(mesh->mesh()->triangles()[6], 0) << "empty slots draw nothing";

    // These 63 bring the total to 64, which fills the ring and returns the index to 0.
    for (int i = 1; i < 64; ++i) manager.AddFootprint(Vector3(0, 0, float(i)), Vector3::forward, Vector3::right, boot);
    EXPECT_EQ(mesh->footprintIndex(), 0) << "wrapped";
    manager.AddFootprint(Vector3(9, 0, 9), Vector3::forward, Vector3::right, boot);  // the 65th
    EXPECT_NEAR(mesh->mesh()->vertices()[0].x, 9 - 0.075f, 1e-5f);
    EXPECT_EQ(mesh->footprintIndex(), 1);

    // Another asset of the same material shares the ring.
    auto* sandal = Footprint::New();
    sandal->material = boot->material;
    manager.AddFootprint(Vector3(), Vector3::forward, Vector3::right, sandal);
    EXPECT_EQ(manager.MeshOf(boot->material.get()), mesh);
    EXPECT_EQ(mesh->footprintIndex(), 2);
}

TEST_F(FootprintTest, AMeshGoneWithItsSceneIsReplaced) {
    Footprint* paw = Kind("Paw");
    auto& manager = FootprintManager::Instance();
    manager.AddFootprint(Vector3(), Vector3::forward, Vector3::right, paw);
    auto* first = manager.MeshOf(paw->material.get());
    ASSERT_NE(first, nullptr);
    Zemble::Object::DestroyImmediate(first->gameObject());
    // The manager must report a destroyed mesh as absent instead of returning the old pointer.
    EXPECT_EQ(manager.MeshOf(paw->material.get()), nullptr);
    manager.AddFootprint(Vector3(), Vector3::forward, Vector3::right, paw);
    auto* second = manager.MeshOf(paw->material.get());
    ASSERT_NE(second, nullptr);
    // An index of 1 shows that the replacement began with an empty ring.
    EXPECT_EQ(second->footprintIndex(), 1);
}

} // namespace
