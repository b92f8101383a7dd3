/*
 * Checks the vertex and index buffers behind UI meshes: how quads and triangle streams go in, how
 * they are expanded into a flat stream, and how they pass to and from a Mesh. Data is written
 * through one method and read back through another, often byte for byte, so a lost channel or a
 * wrong index shows up. Later expectations in a test build on the vertices already added, since
 * new indices are shifted by the current count.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/EngineTestSupport.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/ui/VertexHelper.h"

using namespace Zemble;
using EngineTests::LogCapture;

namespace {

// Gives the uv sets, colour and tangent recognisable values, so that a dropped or swapped channel
// changes the bytes. Shade 2, for example, gives red 2 and blue 253.
UIVertex Vert(float x, float y, std::uint8_t shade) {
    UIVertex v;
    v.position = Vector3(x, y, 0.25f);
    v.color = Color32(shade, 0, 255 - shade, 200);
    v.uv0 = Vector4(x / 10, y / 10, 0.5f, 1);
    v.uv1 = Vector4(1, 2, 3, 4);
    v.uv2 = Vector4(5, 6, 7, 8);
    v.uv3 = Vector4(9, 10, 11, 12);
    v.tangent = Vector4(0, 1, 0, 1);
    return v;
}

// Stricter than comparing with ==, which would also accept 0.0 for -0.0.
bool SameBytes(const UIVertex& a, const UIVertex& b) { return std::memcmp(&a, &b, sizeof(UIVertex)) == 0; }

} // namespace

TEST(VertexHelper, QuadsStreamAsABCCDA) {
    VertexHelper vh;
    UIVertex q1[4] = {Vert(0, 0, 1), Vert(0, 1, 2), Vert(1, 1, 3), Vert(1, 0, 4)};
    UIVertex q2[4] = {Vert(5, 5, 5), Vert(5, 6, 6), Vert(6, 6, 7), Vert(6, 5, 8)};
    vh.AddUIVertexQuad(q1);
    vh.AddUIVertexQuad(q2);
    EXPECT_EQ(vh.currentVertCount(), 8);
    EXPECT_EQ(vh.currentIndexCount(), 12);
    EXPECT_EQ(vh.indices(), (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));

    // The stream starts with a stray vertex; a size of 12 rather than 13 shows that the call
    // replaces the old contents.
    std::vector<UIVertex> stream{Vert(99, 99, 9)};
    vh.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 12u);
    const int order[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 12; ++i) {
        // Stream vertex 7, for example, is entry 1 of the second quad's order, so it must equal
        // q2[1].
        const UIVertex* quad = i < 6 ? q1 : q2;
        EXPECT_TRUE(SameBytes(stream[i], quad[order[i % 6]])) << "stream vertex " << i;
    }

    // Back in as a triangle stream and out again, every byte is kept.
    VertexHelper again;
    again.AddUIVertexTriangleStream(stream);
    std::vector<UIVertex> out;
    again.GetUIVertexStream(out);
    ASSERT_EQ(out.size(), stream.size());
    EXPECT_EQ(std::memcmp(out.data(), stream.data(), out.size() * sizeof(UIVertex)), 0);

    UIVertex read;
    vh.PopulateUIVertex(read, 6);
    EXPECT_TRUE(SameBytes(read, q2[2]));
    vh.SetUIVertex(Vert(7, 7, 7), 6);
    vh.PopulateUIVertex(read, 6);
    EXPECT_EQ(read.position, Vector3(7, 7, 0.25f));
    vh.SetUIVertex(Vert(1, 1, 1), 8);   // out of range: ignored
    vh.PopulateUIVertex(read, -1);      // left alone
    EXPECT_EQ(read.position, Vector3(7, 7, 0.25f));
    vh.Clear();
    EXPECT_EQ(vh.currentVertCount(), 0);
    EXPECT_EQ(vh.currentIndexCount(), 0);
}

TEST(VertexHelper, StreamsWithIndicesAndLeftovers) {
    VertexHelper vh;
    vh.AddVert(Vector3(1, 1, 0), Color32(1, 2, 3, 4), Vector2(0, 0));
    vh.AddUIVertexStream({Vert(0, 0, 1), Vert(1, 0, 2), Vert(0, 1, 3)}, {0, 2, 1});
    // One vertex is already there, so the indices 0, 2, 1 are each shifted by one.
    EXPECT_EQ(vh.indices(), (std::vector<int>{1, 3, 2}));
    // A triangle stream of four vertices holds one whole triangle; the fourth is dropped.
    vh.AddUIVertexTriangleStream({Vert(0, 0, 1), Vert(1, 0, 2), Vert(0, 1, 3), Vert(5, 5, 5)});
    // 1 + 3 + 3 vertices, but only the two triangles add indices, since AddVert adds none.
    EXPECT_EQ(vh.currentVertCount(), 7);
    EXPECT_EQ(vh.currentIndexCount(), 6);
}

TEST(VertexHelper, FillMeshAndTheVertexLimit) {
    FrameStepper frames;
    LogCapture log;
    auto* mesh = Object::Create<Mesh>();
    VertexHelper vh;
    UIVertex q[4] = {Vert(0, 0, 1), Vert(0, 1, 2), Vert(1, 1, 3), Vert(1, 0, 4)};
    vh.AddUIVertexQuad(q);
    vh.FillMesh(*mesh);
    ASSERT_EQ(mesh->vertices().size(), 4u);
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(mesh->uv(0)[2], Vector2(0.1f, 0.1f));
    EXPECT_EQ(Color32(mesh->colors()[1]).r, 2);

    // 65,004 vertices cannot be indexed in 16 bits: logged, and the mesh is drawn empty.
    VertexHelper big;
    // 16,250 quads make exactly 65,000 vertices, so one more quad is the first to pass the limit.
    // The mesh still holds the earlier quad, which lets the empty result prove that it was
    // cleared.
    for (int i = 0; i < 16251; ++i) big.AddUIVertexQuad(q);
    ASSERT_EQ(big.currentVertCount(), 65004);
    big.FillMesh(*mesh);
    EXPECT_TRUE(mesh->vertices().empty());
    EXPECT_TRUE(mesh->triangles().empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "more than 65000 vertices"));

    // Back from a mesh: the same vertices and triangles.
    vh.FillMesh(*mesh);
    VertexHelper fromMesh(*mesh);
    EXPECT_EQ(fromMesh.currentVertCount(), 4);
    EXPECT_EQ(fromMesh.indices(), vh.indices());
}
