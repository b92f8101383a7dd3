/*
 * Packs the render fixture project into real bundle files once for the whole suite, then loads
 * assets back out of them and checks their contents, down to the frame log entries their draws
 * leave. The suite's setup fills one shared output directory, each test opens a bundle from it by
 * name, and each test's end unloads the bundles before the base fixture is torn down. The
 * directory goes when the suite ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/Graphics.h"
#include "tests/platform/engine/render/RenderTestFixture.h"
#include "tools/bundle-packer/BundlePacker.h"

namespace fs = std::filesystem;
using namespace Zemble;

class RenderBundle : public RenderTest {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run at the same time out of each other's
        // directory. An earlier process may have had the same id, so leftovers are removed before
        // packing.
        out = fs::temp_directory_path() / ("render-bundles-" + std::to_string(::getpid()));
        fs::remove_all(out);
        auto result = Packer::BundlePacker().Pack(HOST_SOURCE_DIR "/tests/fixtures/render/game", out.string());
        ASSERT_TRUE(result.ok) << result.error;
    }
    static void TearDownTestSuite() { fs::remove_all(out); }
    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles(true);
        RenderTest::TearDown();
    }
    static AssetBundle* Open(const std::string& name) {
        // A name may hold folders: "render/toon" looks in AssetBundle/render for the first file
        // whose name begins with "toon-", whatever follows the dash. A missing file gives null; a
        // missing folder makes the iterator throw.
        fs::path dir = (out / "AssetBundle" / name).parent_path();
        std::string leaf = fs::path(name).filename().string() + "-";
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(leaf, 0) == 0) return AssetBundle::LoadFromFile(e.path().string());
        return nullptr;
    }
    static inline fs::path out;
};

TEST_F(RenderBundle, PackedShaderMaterialAndMeshDrawWithTheirPasses) {
    AssetBundle* bundle = Open("render/toon");
    ASSERT_TRUE(bundle);
    // The material first: it loads its shader from the bundle.
    auto* material = bundle->LoadAsset<Material>("Toon.mat");
    ASSERT_TRUE(material);
    auto* shader = bundle->LoadAsset<Shader>("Toon");
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->name(), "Render/Toon");
    EXPECT_EQ(shader->renderQueue(), 2010);
    EXPECT_EQ(shader->passCount(), 2);
    EXPECT_EQ(shader->passes()[1].state.cull, CullMode::Front);
    EXPECT_EQ(material->shader(), shader);
    EXPECT_TRUE(material->enableInstancing());
    EXPECT_TRUE(material->HasProperty("_Outline"));
    EXPECT_EQ(material->renderQueue(), 2010);
    auto* mesh = bundle->LoadAsset<Mesh>("Quad");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->GetTopology(1), MeshTopology::Lines);
    EXPECT_EQ(mesh->colors32()[3].a, 128);

    CommandBuffer cb("Toon");
    cb.DrawMesh(mesh, Matrix4x4::identity, material, 0, material->FindPass("Outline"));
    std::vector<Matrix4x4> instances(3, Matrix4x4::identity);
    MaterialPropertyBlock block;
    block.SetVectorArray("_Tints", std::vector<Vector4>(3));
    // The first -1 stands for the pass, the second for the instance count, which the log then
    // shows as 3, the number of matrices passed.
    cb.DrawMeshInstanced(mesh, 1, material, -1, instances, -1, &block);
    Graphics::ExecuteCommandBuffer(cb);
    const auto& entries = FrameLog::instance().current();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].passName, "Outline");
    EXPECT_EQ(entries[0].shader, "Render/Toon");
    ASSERT_TRUE(entries[0].FindResource("_MainTex"));
    EXPECT_EQ(entries[0].FindResource("_MainTex")->name, "Ramp");
    EXPECT_EQ(entries[0].keywords, std::vector<std::string>{"_RAMP"});
    EXPECT_EQ(entries[1].count, 3);
    EXPECT_EQ(entries[1].values, std::vector<std::string>{"_Tints=vector[3]"});
    EXPECT_TRUE(entries[1].error.empty()) << entries[1].Describe();
}

TEST_F(RenderBundle, PackedComputeShaderNamesItsKernels) {
    AssetBundle* bundle = Open("render/culling");
    ASSERT_TRUE(bundle);
    auto* shader = bundle->LoadAsset<ComputeShader>("CullBoxes");
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->name(), "Render/CullBoxes");
    // Index 1 and not 0, so a lookup that merely answered with the first kernel would fail here.
    EXPECT_EQ(shader->FindKernel("CSCull"), 1);
    EXPECT_FALSE(shader->HasKernel("CSMain"));
}
