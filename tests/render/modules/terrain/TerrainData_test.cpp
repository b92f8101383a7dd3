/*
 * Checks the terrain's data on its own, without a renderer: height lookup, float lists packed as
 * text, splat textures gathered into arrays, and the patch grid meshes. The height tests share one
 * small terrain whose samples all differ, and a helper that repeats its formula in world height.
 * Several checks keep a Ref to an object and expect it to turn false, which shows that a release
 * really destroyed it. The patch meshes live in a static cache, so that test empties it before and
 * after.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/assets/PackedArray.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Object.h"
#include "render/modules/terrain/SRPTerrainData.h"
#include "render/modules/terrain/TerrainHeightmap.h"
#include "render/modules/terrain/TerrainMeshUtility.h"
#include "render/modules/terrain/TerrainShaderID.h"
#include "render/modules/terrain/TerrainSplats.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering::SRP::Terrain;
using Vesk::Rendering::SRP::Terrain::ShaderKeywordFlag;

namespace {

// A 65 x 65 heightmap over a 65 x 65 terrain (one world unit a sample), 100 units high, where
// sample (x, z) is x + 100 z thousandths.
Zemble::Ref<SRPTerrainData> SmallTerrain() {
    auto* data = Zemble::ScriptableObject::Create<SRPTerrainData>();
    data->terrainSize = Zemble::Vector3(65, 100, 65);
    data->heightmap.heightmapResolution = 65;
    data->heightmap.heights.resize(65 * 65);
    // Stored row by row, index x + 65 z. The factor 100 is larger than the 65 columns, so no two
    // samples are equal and swapping x and z would show.
    for (int z = 0; z < 65; ++z)
        for (int x = 0; x < 65; ++x) data->heightmap.heights[size_t(x + z * 65)] = float(x + 100 * z) / 100000.0f;
    return data;
}

// The expected world height: the stored fraction times the terrain's 100 units. Sample (10, 20) is
// 2010 / 100000 * 100 = 2.01.
float Sample(int x, int z) { return float(x + 100 * z) / 100000.0f * 100.0f; }

TEST(TerrainHeight, SamplesAreClampedAndTruncated) {
    auto data = SmallTerrain();
    // Positions outside the map take the nearest edge sample and fractions are cut off: 500 reads
    // column 64, 10.9 reads column 10. Converting NaN or 1e30 to an integer is undefined in C++,
    // so the limits have to be applied before the conversion; NaN is expected to land on 0.
    struct Row {
        float x, z, expected;
    } rows[] = {
        {-5.0f, 3.0f, Sample(0, 3)}, {500.0f, 3.0f, Sample(64, 3)}, {10.9f, 20.2f, Sample(10, 20)}, {-0.5f, -0.5f, Sample(0, 0)},
        {1e30f, -1e30f, Sample(64, 0)}, {NAN, 2.0f, Sample(0, 2)},
    };
    for (const Row& r : rows) EXPECT_FLOAT_EQ(data->GetHeight(r.x, r.z, false), r.expected) << r.x << "," << r.z;
}

TEST(TerrainHeight, InterpolationUsesTheLowerLeftPlaneAndStaysFiniteOnWholeNumbers) {
    auto data = SmallTerrain();
    // Change (11, 21) alone: it must not take part.
    data->heightmap.heights[size_t(11 + 21 * 65)] = 0.9f;
    // The three corners are a = 2.01, b = 2.11 and c = 2.011. At (10.25, 20.5) the plane gives
    // 2.01 + 0.001 * 0.25 + 0.1 * 0.5 = 2.06025; a bilinear blend would pull in the changed fourth
    // corner, which is 90 units high.
    const float a = Sample(10, 20), b = Sample(10, 21), c = Sample(11, 20);
    EXPECT_NEAR(data->GetHeight(10.25f, 20.5f, true), a + (c - a) * 0.25f + (b - a) * 0.5f, 1e-4);
    // On whole numbers one or both offsets within the cell are zero, which must not lead to a
    // division by zero. (10, 20.5) lies halfway between a and b: 2.06.
    struct Row {
        float x, z, expected;
    } rows[] = {{10.0f, 20.0f, a}, {10.0f, 20.5f, (a + b) / 2}, {10.25f, 20.0f, a + (c - a) * 0.25f}};
    for (const Row& r : rows) {
        const float h = data->GetHeight(r.x, r.z, true);
        EXPECT_TRUE(std::isfinite(h));
        EXPECT_NEAR(h, r.expected, 1e-4) << r.x << "," << r.z;
    }
    Zemble::Object::DestroyImmediate(data.get());
}

TEST(TerrainHeight, HeightmapDefaultsSamplesTextureAndCollisionGrid) {
    TerrainHeightmap empty;
    empty.heightmapResolution = 0;
    // This first read is what replaces the resolution of 0 by 1025 and fills the samples with
    // zeros, so it has to come before the two checks below.
    EXPECT_EQ(empty.GetSample(5, 5), 0.0f);
    EXPECT_EQ(empty.heightmapResolution, 1025);
    EXPECT_EQ(empty.heights.size(), 1025u * 1025u);
    // Column 0 of the last row, the sample that (-3, 5000) is clamped to.
    empty.heights[size_t(0 + 1024 * 1025)] = 0.5f;
    EXPECT_EQ(empty.GetSample(-3, 5000), 0.5f);

    auto data = SmallTerrain();
    Zemble::Texture2D* texture = data->heightmap.GetHeightmapTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 65);
    EXPECT_EQ(texture->mipmapCount(), 1);
    EXPECT_EQ(texture->format(), Zemble::TextureFormat::RFloat);
    EXPECT_FLOAT_EQ(texture->LoadTexel(3, 7).r, float(3 + 700) / 100000.0f);
    // A second call returns the texture already built and makes no new one.
    EXPECT_EQ(data->heightmap.GetHeightmapTexture(), texture);
    const HeightGrid& grid = data->heightmap.GetCollisionHeights();
    // The collision grid is addressed row first: at(7, 3) is z = 7, x = 3, the same sample as
    // texel (3, 7) above.
    EXPECT_FLOAT_EQ(grid.at(7, 3), float(3 + 700) / 100000.0f);
    Zemble::Ref<Zemble::Texture2D> kept(texture);
    data->heightmap.ReleaseTexture();
    EXPECT_FALSE(kept);
    Zemble::Object::DestroyImmediate(data.get());
}

TEST(TerrainHeight, NewAssetGetsOneEmptyBakeEntry) {
    auto* data = Zemble::ScriptableObject::Create<SRPTerrainData>();
    ASSERT_EQ(data->patchBakeInfos.size(), 1u);
    EXPECT_EQ(data->patchBakeInfos[0].keywordFlag, 0);
    EXPECT_EQ(data->patchBakeInfos[0].heightOS.y, 0.0f);
    Zemble::Object::DestroyImmediate(data);
}

TEST(PackedArrays, RoundTripAndRefuseDamagedText) {
    const std::vector<float> values{0.0f, 1.5f, -2.25f, 1e-7f};
    const std::string text = Zemble::PackedArray::Encode<float>(std::span<const float>(values));
    EXPECT_EQ(Zemble::PackedArray::Decode<float>(text), values);
    // Little-endian: 1.0f is 00 00 80 3F.
    const std::vector<float> one{1.0f};
    EXPECT_EQ(Zemble::PackedArray::Encode<float>(std::span<const float>(one)), "AACAPw==");
    // In order: a length that is no multiple of four, a character outside the alphabet, padding in
    // the middle, a character after padding, three bytes where a float needs four, and too much
    // padding.
    const char* damaged[] = {"AACAPw=", "AACA*w==", "AA=APw==", "AACAPw=A", "AACA", "A==="};
    for (const char* t : damaged) EXPECT_FALSE(Zemble::PackedArray::Decode<float>(t)) << t;
    // Empty text is valid and means an empty list, which differs from the refusals above that
    // yield no list at all.
    EXPECT_EQ(Zemble::PackedArray::Decode<float>("")->size(), 0u);

    TerrainHeightmap h;
    // The list does not fit the resolution, so the read falls back to four zeros instead of using
    // part of it.
    from_json(nlohmann::json{{"heightmapResolution", 2}, {"heights", "AACAPw=="}}, h);  // one float for 2 x 2
    EXPECT_EQ(h.GetSample(0, 0), 0.0f);
    EXPECT_EQ(h.heights.size(), 4u);
    // The same object is read again: the fitting list replaces the zeros of the first read.
    from_json(nlohmann::json{{"heightmapResolution", 1}, {"heights", "AACAPw=="}}, h);
    EXPECT_EQ(h.GetSample(0, 0), 1.0f);
}

// A 4 x 4 texture with a full mip chain, each level filled with its own colour.
Zemble::Ref<Zemble::Texture2D> Tex(float tag) {
    auto* t = Zemble::Object::Create<Zemble::Texture2D>(4, 4, Zemble::TextureFormat::RGBA32, true);
    // Red tells which texture it is and green which level: a 4 x 4 chain has three levels, with
    // green 0, 0.25 and 0.5.
    for (int m = 0; m < t->mipmapCount(); ++m) t->FillSlice(Zemble::Color(tag, float(m) / 4.0f, 0, 1), 0, m);
    return t;
}

TEST(TerrainSplatArrays, PacksParametersAndCopiesEveryMip) {
    testsupport::LogCapture log;
    TerrainSplats splats;
    splats.splatItemList.resize(3);
    for (int i = 0; i < 3; ++i) splats.splatItemList[size_t(i)].splatTexture = Tex(0.2f * float(i + 1));
    splats.splatItemList[1].normalMap = Tex(0.8f);
    // Item 0 has a scale but no normal map, so the packed scale has to come out as 0 and not 0.5.
    splats.splatItemList[0].normalScale = 0.5f;
    auto* material = Zemble::Object::Create<Zemble::Material>();
    splats.Apply(*material);
    const auto& info = splats.GetSplatInfoArray();
    // Four vectors for each of 16 ids, whatever the number of items. Id i starts at 4 i, so entry
    // 5 is the normal scale of item 1, the one with a map.
    ASSERT_EQ(info.size(), 64u);
    EXPECT_EQ(info[0].x, 0.0f);
    EXPECT_EQ(info[1].x, 0.0f);  // no normal map: scale forced to 0
    EXPECT_EQ(info[4].x, 0.0f);
    EXPECT_EQ(info[5].x, 1.0f);
    EXPECT_EQ(info[9].x, 0.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(info[size_t(4 * i)].y, 0.0f);
        EXPECT_EQ(info[size_t(4 * i + 3)].x, 0.0f);  // no mask maps: mask weight 0
        EXPECT_EQ(info[size_t(4 * i + 2)].x, 1.0f);  // tiling
    }
    EXPECT_EQ(splats.GetKeywordFlags(), ShaderKeywordFlag::EnableNormalMap);
    ASSERT_TRUE(splats.splatTexture2DArray && splats.normalMap2DArray);
    EXPECT_FALSE(splats.maskMap2DArray);
    EXPECT_EQ(splats.splatTexture2DArray->depth(), 3);
    EXPECT_EQ(splats.normalMap2DArray->depth(), 1);
    const int mips = splats.splatTexture2DArray->mipmapCount();
    ASSERT_EQ(mips, 3);
    for (int e = 0; e < 3; ++e)
        for (int m = 0; m < mips; ++m) {
            Zemble::Color c = splats.splatTexture2DArray->LoadTexel(0, 0, e, m);
            EXPECT_NEAR(c.r, 0.2f * float(e + 1), 0.01f) << e << " mip " << m;
            // Averaging level 0, where green is 0, could never give 0.25 on level 1, so this shows
            // that the levels are copied and not generated anew. The tolerance covers 8-bit
            // rounding.
            EXPECT_NEAR(c.g, float(m) / 4.0f, 0.01f) << e << " mip " << m;
        }
    EXPECT_EQ(material->GetTexture(TerrainShaderID::SplatTexture2DArray), splats.splatTexture2DArray.get());

    // Twenty items: twenty elements, parameters for ids 0 .. 15 only; a mask map somewhere.
    splats.splatItemList.resize(20);
    for (int i = 3; i < 20; ++i) splats.splatItemList[size_t(i)].splatTexture = Tex(0.5f);
    splats.splatItemList[17].maskMap = Tex(0.1f);
    // The list was edited in place after an Apply, so the splats are marked dirty before the next
    // one to have the arrays rebuilt.
    splats.MarkDirty();
    splats.Apply(*material);
    EXPECT_EQ(splats.splatTexture2DArray->depth(), 20);
    // One mask map is enough to give the mask array a slice for each item, unlike the normal
    // array, which holds only the maps that exist.
    EXPECT_EQ(splats.maskMap2DArray->depth(), 20);
    EXPECT_EQ(splats.GetSplatInfoArray()[63].x, 0.0f);
    EXPECT_EQ(splats.GetSplatInfoArray()[62].x, 1.0f);  // id 15's tiling
    EXPECT_EQ(splats.GetKeywordFlags(), ShaderKeywordFlag::EnableNormalMap | ShaderKeywordFlag::EnableMaskMap);
    Zemble::Ref<Zemble::Texture2DArray> albedo = splats.splatTexture2DArray;
    splats.Release();
    EXPECT_FALSE(albedo);
    EXPECT_FALSE(splats.splatInfoArray);
    Zemble::Object::DestroyImmediate(material);
}

TEST(PatchMeshes, GridColoursIndicesAndCache) {
    TerrainMeshUtility::ClearCache();
    // Sizes below 1 are raised to 1, as the mesh's name shows further down.
    Zemble::Mesh* one = TerrainMeshUtility::GetPatchMesh(0, -4, false);
    ASSERT_EQ(one->vertices().size(), 4u);
    // Each channel tags one edge with the position along it plus 1, and is 0 off that edge: red
    // the last row, green the first row, blue the first column, alpha the last column. Vertex 3 is
    // the far corner, on the last row and last column, hence (2, 0, 0, 2).
    const Zemble::Color expected[] = {{0, 1, 1, 0}, {0, 2, 0, 1}, {1, 0, 2, 0}, {2, 0, 0, 2}};
    for (int v = 0; v < 4; ++v) {
        const Zemble::Color c = one->colors()[size_t(v)];
        EXPECT_EQ(c.r, expected[v].r) << v;
        EXPECT_EQ(c.g, expected[v].g) << v;
        EXPECT_EQ(c.b, expected[v].b) << v;
        EXPECT_EQ(c.a, expected[v].a) << v;
    }
    EXPECT_EQ(one->GetIndices(0), (std::vector<int>{0, 3, 1, 0, 2, 3}));
    EXPECT_EQ(one->name(), "PatchMesh_1_1");

    Zemble::Mesh* grid = TerrainMeshUtility::GetPatchMesh(32, 32, true);
    // 33 x 33 vertices for 32 x 32 cells, with 6 indices a cell: 6144. Vertices run along x first,
    // so number 33 starts the second row.
    EXPECT_EQ(grid->vertices().size(), 1089u);
    EXPECT_EQ(grid->indexCount(), 6144);
    EXPECT_EQ(grid->name(), "PatchMesh_32_32");
    EXPECT_EQ(grid->indexFormat(), Zemble::IndexFormat::UInt16);
    EXPECT_FLOAT_EQ(grid->vertices()[33].z, 1.0f);
    EXPECT_EQ(TerrainMeshUtility::GetPatchMesh(32, 32, true), grid);
    Zemble::Mesh* fresh = TerrainMeshUtility::GetPatchMesh(32, 32, false);
    EXPECT_NE(fresh, grid);
    // Asking for an uncached mesh also drops the cached entry of that size.
    EXPECT_EQ(TerrainMeshUtility::meshCache().count(TerrainMeshUtility::CacheKey(32, 32)), 0u);

    // 257 x 257 vertices need 32-bit indices; the keys of big sizes do not collide.
    Zemble::Mesh* big = TerrainMeshUtility::GetPatchMesh(1024, 256, true);
    // The requested 1024 is limited to 256 cells, which gives 257 * 257 = 66049 vertices, more
    // than a 16-bit index can address.
    EXPECT_EQ(big->vertices().size(), 66049u);
    EXPECT_EQ(big->indexFormat(), Zemble::IndexFormat::UInt32);
    EXPECT_EQ(big->indexCount(), 6 * 256 * 256);
    // A side of 300 already takes the key past 32 bits, so it must be kept in 64 bits all the way.
    EXPECT_GT(TerrainMeshUtility::CacheKey(300, 1), int64_t(INT32_MAX));

    // One stream of 40 bytes: float positions, half-float uvs, colours and normals, byte
    // tangents; the half floats keep every uv and edge tag of the 256 grid exact.
    using Zemble::VertexAttribute, Zemble::VertexAttributeFormat;
    const std::vector<Zemble::VertexAttributeDescriptor> layout{{VertexAttribute::Position, VertexAttributeFormat::Float32, 3},
                                                                {VertexAttribute::TexCoord0, VertexAttributeFormat::Float16, 2},
                                                                {VertexAttribute::TexCoord1, VertexAttributeFormat::Float16, 2},
                                                                {VertexAttribute::Color, VertexAttributeFormat::Float16, 4},
                                                                {VertexAttribute::Normal, VertexAttributeFormat::Float16, 4},
                                                                {VertexAttribute::Tangent, VertexAttributeFormat::UNorm8, 4}};
    EXPECT_EQ(big->GetVertexAttributes(), layout);
    // 12 bytes of position, 4 + 4 of uvs, 8 of colour, 8 of normal and 4 of tangent.
    EXPECT_EQ(big->GetVertexBufferStride(0), 40);
    EXPECT_EQ(big->normals().size(), 66049u);
    EXPECT_EQ(big->normals()[5], Zemble::Vector3());
    EXPECT_FLOAT_EQ(big->uv(0)[257 * 3 + 255].x, 255.0f / 256.0f);
    // Column 200 of the last row: 200 + 1. The next line reads row 100 of the last column in
    // alpha, 100 + 1.
    EXPECT_EQ(big->colors()[257 * 256 + 200].r, 201.0f);
    EXPECT_EQ(big->colors()[257 * 100 + 256].a, 101.0f);
    TerrainMeshUtility::ClearCache();
}

} // namespace
