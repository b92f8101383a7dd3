// The debug visualisers draw into the debug-line recorder when the overlay pass runs: normals,
// tangents and binormals of a real mesh, and the selected renderer's world bounds.
#include <gtest/gtest.h>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/DebugLines.h"
#include "platform/engine/render/DebugOverlay.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "ui/RendererBoundsVisualizer.h"
#include "ui/TangentSpaceVisualizer.h"

using namespace Zemble;

namespace {

// The line recorder and the overlay are reached through static calls and outlive a test, so both
// are emptied before and after; leftovers would upset the line counts.
class DebugVisualizers : public ::testing::Test {
protected:
    FrameStepper frames;
    void SetUp() override {
        DebugLines::Clear();
        DebugOverlay::Reset();
    }
    void TearDown() override {
        DebugLines::Clear();
        DebugOverlay::Reset();
    }
    // Compares each component within 1e-5, since sums such as 0.01 + 0.1 are not exact in float.
    static void ExpectVec(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-5f);
        EXPECT_NEAR(a.y, b.y, 1e-5f);
        EXPECT_NEAR(a.z, b.z, 1e-5f);
    }
};

} // namespace

TEST_F(DebugVisualizers, TangentSpaceLines) {
    GameObject* go = GameObject::Create("Model");
    auto* filter = go->AddComponent<MeshFilter>();
    Ref<Mesh> mesh(Object::Create<Mesh>());
    mesh->SetVertices({Vector3(1, 0, 0), Vector3(0, 2, 0)});
    mesh->SetNormals({Vector3(0, 0, 1), Vector3(0, 0, 1)});
    mesh->SetTangents({Vector4(1, 0, 0, 1), Vector4(1, 0, 0, -1)});
    filter->sharedMesh = mesh;
    auto* vis = go->AddComponent<TangentSpaceVisualizer>();

    struct Case {
        bool tangent, binormal;
        std::size_t lines;
    };
    // Two vertices give one line per direction that is on: 2 for the normals alone, 4 with
    // tangents, 6 with binormals too.
    for (const Case& c : {Case{false, false, 2}, Case{true, false, 4}, Case{true, true, 6}}) {
        // The counts are for a single pass, so the lines of the case before must go first.
        DebugLines::Clear();
        vis->showTangent = c.tangent;
        vis->showBinormal = c.binormal;
        DebugOverlay::Draw();
        EXPECT_EQ(DebugLines::lines().size(), c.lines);
    }
    // These are the lines of the last case, with all three directions on. They are grouped by
    // vertex: 0 to 2 belong to vertex 0, 3 to 5 to vertex 1.
    const auto& lines = DebugLines::lines();
    // Vertex 0: normal from p + n x 0.01, length 0.1, blue; tangent green; binormal n x t x w, red.
    ExpectVec(lines[0].from, Vector3(1, 0, 0.01f));
    ExpectVec(lines[0].to, Vector3(1, 0, 0.11f));
    EXPECT_EQ(lines[0].color, Color::blue);
    ExpectVec(lines[1].to - lines[1].from, Vector3(0.1f, 0, 0));
    EXPECT_EQ(lines[1].color, Color::green);
    // (0, 0, 1) x (1, 0, 0) = (0, 1, 0), times w = 1 and the length 0.1.
    ExpectVec(lines[2].to - lines[2].from, Vector3(0, 0.1f, 0));
    EXPECT_EQ(lines[2].color, Color::red);
    // Vertex 1's w = -1 turns its binormal round.
    ExpectVec(lines[5].to - lines[5].from, Vector3(0, -0.1f, 0));

    // Disabled, it draws nothing; no mesh, nothing.
    vis->SetEnabled(false);
    DebugLines::Clear();
    DebugOverlay::Draw();
    EXPECT_TRUE(DebugLines::lines().empty());
    vis->SetEnabled(true);
    // The recorder is still empty from the check above, so a line found after this pass could come
    // only from it.
    filter->sharedMesh = nullptr;
    DebugOverlay::Draw();
    EXPECT_TRUE(DebugLines::lines().empty());
}

TEST_F(DebugVisualizers, RendererBoundsOnlyForTheSelectedObject) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(Vector3(5, 0, 0));
    auto* r = go->AddComponent<MeshRenderer>();
    // A size of 2 x 4 x 6 round the origin, moved by 5 along x, gives the world corners (4, -2,
    // -3) and (6, 2, 3) expected below.
    r->SetLocalBounds(Bounds(Vector3::zero, Vector3(2, 4, 6)));
    go->AddComponent<RendererBoundsVisualizer>();
    frames.Step();  // started: the renderer is looked up

    DebugOverlay::Draw(nullptr);
    EXPECT_TRUE(DebugLines::lines().empty());
    DebugOverlay::Draw(go);
    const auto& lines = DebugLines::lines();
    // One line for each of a box's 12 edges. The assertion stops the test before lines[0] is read
    // from an empty list.
    ASSERT_EQ(lines.size(), 12u);
    // Folding all end points into a minimum and a maximum checks the box without relying on the
    // order in which its edges are drawn.
    Vector3 lo = lines[0].from, hi = lines[0].from;
    for (const DebugLine& l : lines) {
        EXPECT_EQ(l.color, Color::blue);
        for (const Vector3& p : {l.from, l.to}) {
            lo = Vector3::Min(lo, p);
            hi = Vector3::Max(hi, p);
        }
    }
    ExpectVec(lo, Vector3(4, -2, -3));
    ExpectVec(hi, Vector3(6, 2, 3));
}
