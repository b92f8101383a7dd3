/*
 * Checks how Mesh stores indices, sub-meshes and vertex channels, and how MeshJson builds a mesh
 * from text. Setters fill CPU-side arrays, and UploadMeshData then rounds the channels to the
 * formats of the layout. Failures are reported in three ways: index and readability errors are
 * logged and the call has no effect, bad layouts and sub-mesh numbers throw ArgumentException, and
 * the JSON reader returns null with a message. After most refusals the tests also check that the
 * earlier state survived.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/MeshJson.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "support/EngineTestSupport.h"

using namespace Zemble;

TEST(MeshIndices, ASixteenBitMeshRefusesIndex65536AndNeverWraps) {
    FrameStepper frames;
    EngineTests::LogCapture log;
    // A patch grid of 257 x 257 vertices needs indices past 65535.
    auto* mesh = Object::Create<Mesh>();
    // 257 * 257 is 66049 vertices, so index 65536 names a real vertex and only the 16-bit format
    // can be the reason to refuse it.
    mesh->SetVertices(std::vector<Vector3>(257 * 257));
    EXPECT_EQ(mesh->indexFormat(), IndexFormat::UInt16);
    mesh->SetTriangles({0, 1, 65535});
    // A wrapped index would become 0 and draw the wrong triangle without notice. The refusal keeps
    // the whole previous list, not just the indices that fit.
    mesh->SetTriangles({0, 1, 65536});
    EXPECT_TRUE(log.Contains(LogType::Error, "Index 65536 does not fit 16-bit indices"));
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 65535}));
    mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetTriangles({0, 1, 65536});
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 65536}));
    // Back to 16 bits while a large index is in use: refused.
    mesh->SetIndexFormat(IndexFormat::UInt16);
    EXPECT_EQ(mesh->indexFormat(), IndexFormat::UInt32);
    // One error comes from the refused triangles and one from the refused format change; the
    // accepted calls log none.
    EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST(MeshIndices, SubMeshesKeepTheirOwnRangesOfOneIndexBuffer) {
    FrameStepper frames;
    auto* mesh = Object::Create<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 2, 2}});
    mesh->SetSubMeshCount(3);
    mesh->SetTriangles({0, 1, 2}, 0);
    // Sub-mesh 2 is filled before sub-mesh 1, so its range first starts at 3, right after sub-mesh
    // 0. The six indices set next for sub-mesh 1 must push it to 9.
    mesh->SetIndices({3, 4}, MeshTopology::Lines, 2);
    mesh->SetTriangles({0, 2, 3, 1, 2, 3}, 1);
    // The result is the whole index buffer in sub-mesh order, including the two line indices at
    // the end.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3, 1, 2, 3, 3, 4}));
    EXPECT_EQ(mesh->GetSubMesh(1).indexStart, 3);
    EXPECT_EQ(mesh->GetSubMesh(2).indexStart, 9);
    EXPECT_EQ(mesh->GetTopology(2), MeshTopology::Lines);
    EXPECT_EQ(mesh->GetIndices(2), (std::vector<int>{3, 4}));
    // Sub-mesh bounds cover only the vertices its indices name, here 3 and 4.
    EXPECT_TRUE(mesh->GetSubMesh(2).bounds.max().Equals(Vector3(2, 2, 2)));
    mesh->SetTriangles({1, 2, 3}, 0);  // same length: nothing moves
    // Emptying sub-mesh 1 removes six indices, so sub-mesh 2 moves from 9 back to 3 with its
    // contents intact.
    mesh->SetTriangles({}, 1);         // shorter: later ranges move down
    EXPECT_EQ(mesh->GetSubMesh(2).indexStart, 3);
    EXPECT_EQ(mesh->GetIndices(2), (std::vector<int>{3, 4}));
    EXPECT_THROW(mesh->GetSubMesh(3), ArgumentException);
    // Lowering the count also drops the indices of the removed sub-meshes, leaving the three of
    // sub-mesh 0.
    mesh->SetSubMeshCount(1);
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{1, 2, 3}));

    mesh->SetColors(std::vector<Color32>{{255, 0, 0, 255}, {0, 128, 0, 255}, {0, 0, 1, 0}, {9, 9, 9, 9}, {1, 2, 3, 4}});
    EXPECT_EQ(mesh->colors32()[1].g, 128);
    EXPECT_EQ(mesh->colors32()[4].a, 4);
    EngineTests::LogCapture log;
    // Passing true gives up readability, after which a write is logged and ignored; the old
    // indices can still be read here.
    mesh->UploadMeshData(true);
    EXPECT_FALSE(mesh->isReadable());
    mesh->SetTriangles({0, 1, 2});
    EXPECT_TRUE(log.Contains(LogType::Error, "no longer readable"));
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{1, 2, 3}));
}

// A layout sizes its channels and gives the stride; the upload rounds each channel to its
// format; a layout the GPU cannot hold is refused and the old one kept.
TEST(MeshLayout, TheUploadKeepsWhatEachFormatHoldsAndBadLayoutsAreRefused) {
    FrameStepper frames;
    auto* mesh = Object::Create<Mesh>();
    // The optional fourth value is the stream: the normals go to stream 1, the other channels to
    // stream 0.
    const std::vector<VertexAttributeDescriptor> layout{{VertexAttribute::Position, VertexAttributeFormat::Float32, 3},
                                                        {VertexAttribute::TexCoord0, VertexAttributeFormat::Float16, 2},
                                                        {VertexAttribute::Color, VertexAttributeFormat::UNorm8, 4},
                                                        {VertexAttribute::Normal, VertexAttributeFormat::SNorm16, 2, 1}};
    mesh->SetVertexBufferParams(2, layout);
    EXPECT_EQ(mesh->vertexCount(), 2);
    EXPECT_EQ(mesh->uv(0).size(), 2u);
    // Three 32-bit floats, two half floats and four bytes.
    EXPECT_EQ(mesh->GetVertexBufferStride(0), 12 + 4 + 4);
    EXPECT_EQ(mesh->GetVertexBufferStride(1), 4);
    EXPECT_EQ(mesh->GetVertexAttributeFormat(VertexAttribute::TexCoord0), VertexAttributeFormat::Float16);
    EXPECT_EQ(mesh->GetVertexAttributeFormat(VertexAttribute::Tangent), VertexAttributeFormat::Float32) << "not in the layout";
    mesh->SetVertices({{1.0f / 3.0f, 0, 0}, {2, 0, 0}});
    // Near 1/3 half floats are 1/4096 apart, and 1365/4096 is the closest. 2049 lies midway
    // between 2048 and 2050, and the tie goes to 2048.
    mesh->SetUVs(0, {{1.0f / 3.0f, 2049.0f}, {0.5f, 0.25f}});
    // 0.3 * 255 is 76.5, which rounds up to 77; 2.0 and -1.0 are clamped to 1 and 0.
    mesh->SetColors(std::vector<Color>{{0.3f, 2.0f, -1.0f, 1.0f}, {0, 0, 0, 0}});
    // -0.5 * 32767 is -16383.5, which rounds to -16384.
    mesh->SetNormals({{-0.5f, 1.0f, 0}, {0, 0, 0}});
    mesh->UploadMeshData(false);
    EXPECT_EQ(mesh->vertices()[0].x, 1.0f / 3.0f) << "32-bit floats are kept";
    EXPECT_EQ(mesh->uv(0)[0].x, 0.333251953125f) << "the nearest half float";
    EXPECT_EQ(mesh->uv(0)[0].y, 2048.0f) << "half floats hold whole numbers up to 2048 exactly";
    EXPECT_EQ(mesh->uv(0)[1], Vector2(0.5f, 0.25f));
    EXPECT_EQ(mesh->colors()[0], Color(77.0f / 255.0f, 1.0f, 0.0f, 1.0f)) << "normalised bytes, clamped";
    EXPECT_EQ(mesh->normals()[0].x, -16384.0f / 32767.0f) << "the nearest normalised short";

    // Each layout breaks one rule. Three half floats take 6 bytes, which is not a multiple of 4,
    // whereas each channel of the accepted layout fills whole 4-byte words.
    struct Row {
        const char* name;
        std::vector<VertexAttributeDescriptor> layout;
    } rows[] = {
        {"five components", {{VertexAttribute::Position, VertexAttributeFormat::Float32, 5}}},
        {"no components", {{VertexAttribute::Color, VertexAttributeFormat::Float32, 0}}},
        {"stream 4", {{VertexAttribute::Position, VertexAttributeFormat::Float32, 3, 4}}},
        {"three half floats", {{VertexAttribute::Normal, VertexAttributeFormat::Float16, 3}}},
        {"an attribute twice", {{VertexAttribute::Position, VertexAttributeFormat::Float32, 3}, {VertexAttribute::Position, VertexAttributeFormat::Float16, 4}}},
    };
    for (const Row& r : rows) {
        EXPECT_THROW(mesh->SetVertexBufferParams(2, r.layout), ArgumentException) << r.name;
        // Compared after every row, so a layout stored before its check failed would be caught at
        // the row that caused it.
        EXPECT_EQ(mesh->GetVertexAttributes(), layout) << r.name;
    }
    // The layout is the accepted one, so the negative vertex count alone causes the refusal.
    EXPECT_THROW(mesh->SetVertexBufferParams(-1, layout), ArgumentException);
    Object::DestroyImmediate(mesh);
}

TEST(MeshJsonReader, ReadsVerticesChannelsAndSubMeshesAndRefusesBadInput) {
    FrameStepper frames;
    std::string error;
    // The JSON channel names count from one, so "uv2" arrives as uv(1).
    Mesh* mesh = MeshJson::Read(R"({"indexFormat": 32, "vertices": [[0,0,0],[1,0,0],[0,1,0]], "normals": [[0,0,1],[0,0,1],[0,0,1]],
        "uv2": [[0,0],[1,0],[0,1]], "colors32": [[255,0,0,255],[0,255,0,255],[0,0,255,255]],
        "submeshes": [{"indices": [0,1,2]}, {"topology": "Points", "indices": [2]}]})", "Tri", error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->name(), "Tri");
    EXPECT_EQ(mesh->indexFormat(), IndexFormat::UInt32);
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->GetTopology(1), MeshTopology::Points);
    EXPECT_EQ(mesh->uv(1).size(), 3u);
    EXPECT_EQ(mesh->colors32()[2].b, 255);
    // No vertex lies at (1, 1, 0): the maximum is taken per axis, x from the second vertex and y
    // from the third.
    EXPECT_TRUE(mesh->bounds().max().Equals(Vector3(1, 1, 0)));

    // Each text is paired with a fragment its error message must contain. With a single vertex
    // only index 0 is valid, so both 1 and -1 name no vertex. 1e39 is a valid double but exceeds
    // the largest 32-bit float, about 3.4e38.
    const std::pair<const char*, const char*> bad[] = {
        {"[]", "not an object"},
        {R"({"vertices": [[0,0]]})", "lists of 3"},
        {R"({"vertices": [[0,0,0]], "normals": []})", "entries for 1 vertices"},
        {R"({"vertices": [[0,0,0]], "triangles": [0, 0, 1]})", "names no vertex"},
        {R"({"vertices": [[0,0,0]], "triangles": [0, 0]})", "incomplete"},
        {R"({"vertices": [[0,0,0]], "triangles": [0, 0, -1]})", "names no vertex"},
        {R"({"indexFormat": 8})", "indexFormat"},
        {R"({"vertices": [[0,0,0]], "colors32": [[0,0,0,256]]})", "0..255"},
        {R"({"vertices": [[0,0,0]], "submeshes": [{"topology": "Fans"}]})", "Fans"},
        {R"({"vertices": [[0,0,1e39]]})", "finite"},
    };
    for (auto [text, expected] : bad) {
        // A fresh string for each row keeps an earlier message from satisfying a later check.
        std::string why;
        EXPECT_EQ(MeshJson::Read(text, "Bad", why), nullptr) << text;
        EXPECT_NE(why.find(expected), std::string::npos) << text << " -> " << why;
    }
}
