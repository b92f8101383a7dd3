// The CPU device painting what it is asked to: a lit scene, exact blits, blending, scissor,
// stencil, the fill rule and the don't-care marker.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <random>

#include "RenderTestFixture.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/math/Vector2Int.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CpuGraphicsDevice.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/ShaderPrograms.h"

using namespace Zemble;

namespace {

// A square of half-size `half` around `centre` facing `normal`, wound so that it faces the
// viewer on its normal's side.
void AddFace(std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<Color>& c, std::vector<int>& t, const Vector3& centre,
             const Vector3& normal, float half, const Color& color) {
    // The helper axis must not be parallel to the normal, or the cross product would have no
    // length to normalize. For normal (1, 0, 0) it is y, which gives u = (0, 0, -1) and w = (0, 1,
    // 0). The normal has to be of unit length, since w takes its length from it.
    Vector3 axis = std::fabs(normal.y) > 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    Vector3 u = Vector3::Cross(axis, normal).normalized(), w = Vector3::Cross(normal, u);
    // Indices start after the vertices already there, so several faces can be added to the same
    // lists.
    int base = int(v.size());
    for (Vector3 corner : {-u - w, u - w, u + w, -u + w}) {
        v.push_back(centre + corner * half);
        n.push_back(normal);
        c.push_back(color);
    }
    // Both triangles share the diagonal from corner 0 to corner 2. Each face has four vertices of
    // its own, which keeps normal and colour constant across it and the cube's edges sharp.
    for (int i : {0, 1, 2, 0, 2, 3}) t.push_back(base + i);
}

// Each face is pushed out from the offset by `half` along its normal, so the six cube faces close
// into a cube of side 2 x half centred on the offset. A single face becomes a square: with offset
// y = -10.5 and half 10 the floor lies at y = -0.5, level with the underside of the cube.
Mesh* MakeMesh(const std::vector<std::pair<Vector3, Color>>& faces, const Vector3& offset, float half) {
    std::vector<Vector3> v, n;
    std::vector<Color> c;
    std::vector<int> t;
    for (const auto& [normal, color] : faces) AddFace(v, n, c, t, offset + normal * half, normal, half, color);
    auto* mesh = Object::Create<Mesh>();
    mesh->SetVertices(v);
    mesh->SetNormals(n);
    mesh->SetColors(c);
    mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetTriangles(t);
    return mesh;
}

// The order matters: tests pick faces by index (0 is +x, 1 is -x, 2 is +y, 3 is -y, 4 is +z, 5 is
// -z). No two colours are equal, so a pixel's colour tells which face painted it.
const std::vector<std::pair<Vector3, Color>> kCubeFaces = {
    {{1, 0, 0}, Color(1, 0, 0, 1)},  {{-1, 0, 0}, Color(0, 1, 0, 1)}, {{0, 1, 0}, Color(0, 0, 1, 1)},
    {{0, -1, 0}, Color(1, 1, 0, 1)}, {{0, 0, 1}, Color(0, 1, 1, 1)},  {{0, 0, -1}, Color(1, 0, 1, 1)},
};

Mesh* Quad() {
    // Two triangles over clip space -1..1 (for identity matrices), uv 0..1.
    auto* mesh = Object::Create<Mesh>();
    mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    mesh->SetUVs(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Both triangles run clockwise seen with y up, the front-facing order, and both use vertex 2,
    // which the test with broken vertices depends on.
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    return mesh;
}

// Builds a shader with one pass and the given state. Programs are looked up by shader name and
// pass name, so a program registered for such a material must use the same pass name, "P" by
// default, or kAnyPass.
Material* MaterialWith(const std::string& shaderName, const RenderState& state, const std::string& pass = "P") {
    Shader* shader = Shader::Create(shaderName);
    shader->SetPasses({ShaderPass{pass, {}, 0, state}});
    return Material::Create(shader);
}

// With no culling and a depth test that always passes and writes nothing, a draw lands whatever
// its winding, its depth or the draws before it. Only the state that a test then changes can hold
// pixels back.
RenderState Overlay() {
    RenderState s;
    s.cull = CullMode::Off;
    s.zTest = CompareFunction::Always;
    s.zWrite = false;
    return s;
}

// Creates the texture's storage at once, because several tests fill or write texels directly
// before the first command touches the target.
RenderTexture* Target(int w, int h, RenderTextureFormat format = RenderTextureFormat::ARGB32, int depth = 0) {
    auto* rt = Object::Create<RenderTexture>(RenderTextureDescriptor(w, h, format, depth));
    rt->Create();
    return rt;
}

// The Rec. 709 luminance weights; they add up to 1, so white gives 1 and a grey gives its own
// value.
float Luma(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class Raster : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ShaderPrograms::Reset();
        // Painting is switched on here for each test; a test that resets the device in between has
        // to switch it on again.
        GraphicsDevice::current().SetRasterization(true);
    }
    // Undoes this class's own state before the base tears down, the reverse of the set-up order.
    // The screen is included because CubeScene changes its resolution.
    void TearDown() override {
        Screen::Reset();
        ShaderPrograms::Reset();
        RenderTest::TearDown();
    }
    static Color Pixel(Texture* t, int x, int y) { return t->LoadTexel(x, y); }
};

// The cube-on-a-plane scene at 160 x 90, seen from above and in front.
class CubeScene : public Raster {
protected:
    void SetUp() override {
        Raster::SetUp();
        Screen::SetResolution(160, 90);
        auto* go = GameObject::Create("Camera");
        camera = go->AddComponent<Camera>();
        // Has to match the 160 x 90 screen: At() finds pixels through this camera, and a different
        // ratio would stretch the cube.
        camera->aspect = 160.0f / 90.0f;
        camera->nearClipPlane = 0.3f;
        camera->farClipPlane = 100.0f;
        go->transform()->SetPosition(Vector3(2.5f, 2.5f, -4.0f));
        go->transform()->LookAt(Vector3(0, 0, 0));
        cube = MakeMesh(kCubeFaces, Vector3(), 0.5f);
        // The same cube without colours, so that in the lit tests brightness differences between
        // faces come from the light alone.
        std::vector<std::pair<Vector3, Color>> white;
        for (const auto& face : kCubeFaces) white.push_back({face.first, Color(1, 1, 1, 1)});
        whiteCube = MakeMesh(white, Vector3(), 0.5f);
        // A floor reaching behind the camera, so the near plane clips it.
        plane = MakeMesh({{{0, 1, 0}, Color(1, 1, 1, 1)}}, Vector3(0, -0.5f - 10.0f, 0), 10.0f);
        // Close to unit length, so n.l can be read straight off: 0.894 for a +x face, 0.447 for
        // one facing up and 0 for one facing along z.
        Shader::SetGlobalVector("_MainLightDirection", Vector4(0.894f, 0.447f, 0, 0));  // towards the light: +x, up
        Shader::SetGlobalColor("_MainLightColor", Color(1, 1, 1, 1));
    }

    // Renders the cube (then the floor) to the screen and returns the back buffer.
    RenderTexture* Render(Material* cubeMaterial, Material* floorMaterial, bool invert = false, Mesh* shape = nullptr) {
        CommandBuffer cb("Scene");
        cb.SetRenderTarget(BuiltinRenderTextureType::CameraTarget);
        cb.ClearRenderTarget(true, true, Color(0, 0, 0, 1));
        // The false says that the drawing goes to the screen and not into a texture; the
        // reversed-depth test passes true for its texture target.
        cb.SetViewProjectionMatrices(camera->worldToCameraMatrix(), Camera::GetGPUProjectionMatrix(camera->projectionMatrix(), false));
        cb.SetInvertCulling(invert);
        cb.DrawMesh(shape ? shape : cube, Matrix4x4::identity, cubeMaterial);
        if (floorMaterial) cb.DrawMesh(plane, Matrix4x4::identity, floorMaterial);
        Graphics::ExecuteCommandBuffer(cb);
        // The pointer is to the device's own back buffer, which the next Render clears and paints
        // again. A test that renders twice must count or copy the pixels in between.
        return GraphicsDevice::current().backBuffer();
    }

    // Truncates to the pixel that holds the projected point. The camera looks at the origin, so
    // that point lands at about (80, 45); the result is only meaningful for points in view, as no
    // bounds are checked.
    Vector2Int At(const Vector3& world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {int(s.x), int(s.y)};
    }

    Camera* camera = nullptr;
    Mesh* cube = nullptr;
    Mesh* whiteCube = nullptr;
    Mesh* plane = nullptr;
};

} // namespace

TEST_F(CubeScene, TheLitFaceIsBrighterAndTheNearerSurfaceWins) {
    Material* cubeMaterial = Material::Create(Shader::Create("Zemble/Lit"));
    cubeMaterial->SetColor("_Color", Color(1, 1, 1, 1));
    Material* floorMaterial = Material::Create(Shader::Create("Zemble/Lit"));
    floorMaterial->SetColor("_Color", Color(0.2f, 1.0f, 0.2f, 1));
    RenderTexture* screen = Render(cubeMaterial, floorMaterial, false, whiteCube);
    ASSERT_NE(screen, nullptr) << Dump();
    ASSERT_EQ(screen->width(), 160);
    ASSERT_EQ(screen->height(), 90);

    // The centres of the +x, -z and +y faces of the cube, all three of which this camera can see.
    Vector2Int lit = At(Vector3(0.5f, 0, 0)), away = At(Vector3(0, 0, -0.5f)), top = At(Vector3(0, 0.5f, 0));
    Color litColor = Pixel(screen, lit.x, lit.y), awayColor = Pixel(screen, away.x, away.y), topColor = Pixel(screen, top.x, top.y);
    // +x faces the light (n.l = 0.89), the top less (0.45), the front not at all.
    EXPECT_GT(Luma(litColor), Luma(topColor) + 0.2f);
    EXPECT_GT(Luma(topColor), Luma(awayColor) + 0.2f);
    EXPECT_NEAR(litColor.r, 0.894f, 0.02f);
    // The floor was drawn after the cube, behind it: the cube stays (white, not green-tinted).
    EXPECT_NEAR(litColor.r, litColor.g, 0.02f);
    // Beside the cube and at the bottom of the picture (floor behind the near plane) the
    // floor shows, lit from above.
    Vector2Int floor = At(Vector3(-2.0f, -0.5f, 0));
    Color floorColor = Pixel(screen, floor.x, floor.y);
    EXPECT_GT(floorColor.g, 0.3f);
    // The floor material's red is 0.2 of its green and the light is white, so the ratio stays near
    // 0.2 whatever the brightness: about 0.09 against 0.45 here.
    EXPECT_LT(floorColor.r, floorColor.g * 0.5f);
    EXPECT_GT(Pixel(screen, 80, 1).g, 0.3f);
    // Above the horizon: the clear colour.
    EXPECT_EQ(Pixel(screen, 2, 88), Color(0, 0, 0, 1));

    // The picture, for a person to look at.
    auto* picture = Object::Create<Texture2D>(160, 90);
    picture->SetPixels(screen->ReadSlice(0, 0));
    auto png = picture->EncodeToPNG();
    std::string path = ::testing::TempDir() + "raster_cube_scene.png";
    // The picture is no part of the verdict: if the file cannot be opened, writing is skipped and
    // the test still passes.
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
        std::printf("picture: %s\n", path.c_str());
    }
}

TEST_F(CubeScene, BackFacesAreCulledAndDrawnWithInvertedCulling) {
    // Unlit by vertex colour, no depth test, so any face that is not culled shows.
    Material* faces = MaterialWith("Zemble/Unlit", [] {
        // Overlay() will not do here because it turns culling off, and culling is what is being
        // tested; the default cull mode is kept.
        RenderState s;
        s.zTest = CompareFunction::Always;
        s.zWrite = false;
        return s;
    }());
    // Exact comparison works because the unlit face colours have only 0 and 1 as components, which
    // 8-bit storage holds without rounding.
    auto count = [](RenderTexture* screen, const Color& c) {
        int n = 0;
        for (const Color& p : screen->ReadSlice(0, 0)) n += p == c;
        return n;
    };
    // From this camera +x, +y and -z face it; -x, -y and +z face away.
    RenderTexture* screen = Render(faces, nullptr);
    for (int i : {0, 2, 5}) EXPECT_GT(count(screen, kCubeFaces[size_t(i)].second), 50) << i;
    for (int i : {1, 3, 4}) EXPECT_EQ(count(screen, kCubeFaces[size_t(i)].second), 0) << i;
    // Inverting swaps the two groups: the faces towards the camera vanish and the three behind
    // them show. The earlier counts had to be taken before this call, since it paints over the
    // same back buffer.
    screen = Render(faces, nullptr, true);
    for (int i : {0, 2, 5}) EXPECT_EQ(count(screen, kCubeFaces[size_t(i)].second), 0) << i;
    for (int i : {1, 3, 4}) EXPECT_GT(count(screen, kCubeFaces[size_t(i)].second), 50) << i;
}

TEST_F(Raster, CopyBlitsReproduceTheTexels) {
    RenderTexture* source = Target(259, 131);  // large enough for the rows to be filled on the workers
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    auto bytes = source->MutableLevelBytes(0);
    for (auto& b : bytes) b = uint8_t(rng());
    std::vector<uint8_t> original(bytes.begin(), bytes.end());
    // No material; a blit material without a program (a copy, logged once); the final blit
    // with its conversion off (through the rasteriser: every pixel sampled at its centre).
    Material* unknown = MaterialWith("Test/NoProgram", RenderState());
    Material* final = Material::Create(Shader::Create("Hidden/Zemble/FinalBlit"));
    // The material without a program appears twice so that the log check after the loop can prove
    // the message is given once and not per blit. The cast gives all elements one type, which a
    // braced list in a range-for needs.
    for (Material* m : {static_cast<Material*>(nullptr), unknown, unknown, final}) {
        RenderTexture* out = Target(259, 131);
        // Starts from zeros, so a blit that painted nothing or left out rows could not pass.
        out->FillSlice(Color(0, 0, 0, 0), 0, 0);
        Graphics::Blit(source, out, m, 0);
        auto got = out->LevelBytes(0);
        EXPECT_TRUE(std::equal(got.begin(), got.end(), original.begin(), original.end())) << (m ? m->shader()->name() : "none");
    }
    EXPECT_EQ(log.Count("No shader program for shader \"Test/NoProgram\" pass \"P\": blitted as a copy"), 1);
    // Into a float target the bytes convert exactly.
    RenderTexture* wide = Target(259, 131, RenderTextureFormat::ARGBFloat);
    Graphics::Blit(source, wide);
    EXPECT_EQ(wide->LoadTexel(5, 7), source->LoadTexel(5, 7));
}

TEST_F(Raster, TheFinalBlitConvertsLinearToSrgbByTheFormula) {
    // The values lie on both sides of the formula's switch at 0.0031308 and on the switch itself,
    // where the linear branch still applies.
    const float values[] = {0.0f, 0.001f, 0.0031308f, 0.01f, 0.05f, 0.2f, 0.5f, 0.8f, 1.0f};
    constexpr int n = int(std::size(values));
    RenderTexture* source = Target(n, 1, RenderTextureFormat::ARGBFloat);
    // Point sampling keeps neighbouring values from mixing; each output pixel then depends on
    // exactly one input.
    source->SetFilterMode(FilterMode::Point);
    for (int i = 0; i < n; ++i) source->StoreTexel(i, 0, Color(values[i], values[i], values[i], 0.25f));
    RenderTexture* out = Target(n, 1, RenderTextureFormat::ARGBFloat);
    Material* final = Material::Create(Shader::Create("Hidden/Zemble/FinalBlit"));
    CommandBuffer cb("Final");
    // The keyword is recorded into the buffer around the blit, so it takes effect in command order
    // and is off again for whatever runs later.
    cb.EnableShaderKeyword("_LINEAR_TO_SRGB_CONVERSION");
    cb.Blit(RenderTargetIdentifier(source), RenderTargetIdentifier(out), final, 0);
    cb.DisableShaderKeyword("_LINEAR_TO_SRGB_CONVERSION");
    Graphics::ExecuteCommandBuffer(cb);
    for (int i = 0; i < n; ++i) {
        float c = values[i];
        // For example 0.001 takes the linear branch and gives 0.01292, while 0.5 takes the power
        // branch and gives about 0.735.
        float expected = c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
        Color got = out->LoadTexel(i, 0);
        EXPECT_NEAR(got.r, expected, 1e-5f) << c;
        EXPECT_NEAR(got.b, expected, 1e-5f) << c;
        EXPECT_FLOAT_EQ(got.a, 0.25f);  // alpha stays linear
    }
}

TEST_F(Raster, BlendingMatchesItsFormula) {
    const Color src(0.8f, 0.4f, 0.2f, 0.6f), dst(0.1f, 0.5f, 0.9f, 0.3f);
    struct Case {
        const char* name;
        BlendMode s, d;
        BlendOp op;
        Color expected;
    };
    // Source times its factor plus destination times its factor. For the alpha case red is 0.8 x
    // 0.6 + 0.1 x 0.4 = 0.52. Alpha is left at 0 because it is checked separately.
    auto mix = [&](float fs, float fd) { return Color(src.r * fs + dst.r * fd, src.g * fs + dst.g * fd, src.b * fs + dst.b * fd, 0); };
    const Case cases[] = {
        {"alpha", BlendMode::SrcAlpha, BlendMode::OneMinusSrcAlpha, BlendOp::Add, mix(0.6f, 0.4f)},
        {"additive", BlendMode::One, BlendMode::One, BlendOp::Add, mix(1, 1)},
        {"multiply", BlendMode::DstColor, BlendMode::Zero, BlendOp::Add, src * dst},
        {"reverse subtract", BlendMode::One, BlendMode::One, BlendOp::ReverseSubtract, dst - src},
        {"min", BlendMode::One, BlendMode::One, BlendOp::Min, Color(0.1f, 0.4f, 0.2f, 0)},
        {"max", BlendMode::One, BlendMode::One, BlendOp::Max, Color(0.8f, 0.5f, 0.9f, 0)},
    };
    // Float targets keep results outside 0..1: additive blue reaches 1.1, and reverse subtract
    // gives -0.7 in red, which an 8-bit target could not hold.
    RenderTexture* source = Target(4, 4, RenderTextureFormat::ARGBFloat);
    source->FillSlice(src, 0, 0);
    for (const Case& c : cases) {
        RenderState state = Overlay();
        state.srcBlend = c.s, state.dstBlend = c.d, state.blendOp = c.op;
        // Separate alpha factors show that colour and alpha are blended independently of each
        // other.
        state.srcBlendAlpha = BlendMode::One, state.dstBlendAlpha = BlendMode::Zero;
        Material* m = MaterialWith(std::string("Test/Blend ") + c.name, state);
        // Without a program for this shader and pass, the blit would fall back to a plain copy and
        // the blend state would not be what is tested.
        ShaderPrograms::Register(m->shader()->name(), "P", ShaderPrograms::Copy());
        RenderTexture* out = Target(4, 4, RenderTextureFormat::ARGBFloat);
        out->FillSlice(dst, 0, 0);
        Graphics::Blit(source, out, m, 0);
        Color got = out->LoadTexel(2, 1);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.name;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.name;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.name;
        // Alpha One/Zero: the source's alpha (min and max take their own).
        float alpha = c.op == BlendOp::Min ? 0.3f : c.op == BlendOp::Max ? 0.6f : c.op == BlendOp::ReverseSubtract ? -0.6f : 0.6f;
        EXPECT_NEAR(got.a, alpha, 1e-5f) << c.name;
    }
    // The built-in blend copy brings its own alpha blending.
    RenderTexture* out = Target(4, 4, RenderTextureFormat::ARGBFloat);
    out->FillSlice(dst, 0, 0);
    Graphics::Blit(source, out, Material::Create(Shader::Create("Hidden/Zemble/BlendCopy")), 0);
    EXPECT_NEAR(out->LoadTexel(0, 0).b, 0.2f * 0.6f + 0.9f * 0.4f, 1e-5f);
}

TEST_F(Raster, ScissorAndStencilClip) {
    RenderTexture* rt = Target(20, 10, RenderTextureFormat::ARGB32, 24);
    Mesh* quad = Quad();
    Material* green = MaterialWith("Zemble/Unlit", Overlay());
    green->SetColor("_Color", Color(0, 1, 0, 1));

    CommandBuffer cb("Scissor");
    cb.SetRenderTarget(RenderTargetIdentifier(rt));
    cb.ClearRenderTarget(true, true, Color(1, 0, 0, 1));
    // Given as x, y, width and height: 3 + 5 = 8 and 2 + 4 = 6 are the first column and row
    // outside.
    cb.EnableScissorRect(Rect(3, 2, 5, 4));
    cb.DrawMesh(quad, Matrix4x4::identity, green);
    cb.DisableScissorRect();
    Graphics::ExecuteCommandBuffer(cb);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            bool inside = x >= 3 && x < 8 && y >= 2 && y < 6;
            EXPECT_EQ(rt->LoadTexel(x, y), inside ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1)) << x << "," << y;
        }

    // The left half writes stencil 5 (no colour); a full quad then passes only where it is 5.
    RenderState mark = Overlay();
    mark.colorMask = 0;
    mark.stencil.enabled = true;
    mark.stencil.reference = 5;
    mark.stencil.pass = StencilOp::Replace;
    RenderState test = Overlay();
    test.stencil.enabled = true;
    test.stencil.reference = 5;
    test.stencil.compare = CompareFunction::Equal;
    Material* marker = MaterialWith("Zemble/Unlit", mark, "Mark");
    Material* blue = MaterialWith("Zemble/Unlit", test, "Test");
    blue->SetColor("_Color", Color(0, 0, 1, 1));
    CommandBuffer st("Stencil");
    st.SetRenderTarget(RenderTargetIdentifier(rt));
    st.ClearRenderTarget(true, true, Color(1, 0, 0, 1));
    // Half scale and a shift of -0.5 map the quad from -1..1 to -1..0 in x, which is columns 0 to
    // 9 of 20. This draw must come before the blue one, which tests the stencil it leaves.
    st.DrawMesh(quad, Matrix4x4::TRS(Vector3(-0.5f, 0, 0), Quaternion::identity, Vector3(0.5f, 1, 1)), marker);
    st.DrawMesh(quad, Matrix4x4::identity, blue);
    Graphics::ExecuteCommandBuffer(st);
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(rt->LoadTexel(x, 4), x < 10 ? Color(0, 0, 1, 1) : Color(1, 0, 0, 1)) << x;
        // The values also show that the clear set the stencil to 0 and that the testing draw left
        // it as it was.
        EXPECT_EQ(rt->LoadStencil(x, 4), x < 10 ? 5 : 0) << x;
    }
}

TEST_F(Raster, TrianglesSharingAnEdgePaintEachPixelOnce) {
    // A fan of thin triangles around an off-grid centre, each adding 1/8: any pixel painted
    // twice or skipped inside shows as another value.
    RenderTexture* rt = Target(32, 32, RenderTextureFormat::ARGBFloat);
    RenderState add = Overlay();
    // Adding makes coverage countable: 0.125 is exact in binary, so a pixel painted twice reads
    // exactly 0.25 and a missed one 0.
    add.srcBlend = BlendMode::One, add.dstBlend = BlendMode::One;
    Material* m = MaterialWith("Zemble/Unlit", add);
    m->SetColor("_Color", Color(0.125f, 0.125f, 0.125f, 1));
    std::vector<Vector3> v{{0.0313f, -0.0771f, 0}};
    std::vector<int> t;
    const int spokes = 13;
    for (int i = 0; i < spokes; ++i) {
        float a = 6.2831853f * float(i) / float(spokes);
        // At radius 3 even the middle of a rim edge is about 2.9 from the origin, well beyond the
        // target's corners at 1.41, so the fan covers the whole target and only inner edges cross
        // it.
        v.push_back(Vector3(3.0f * std::cos(a), 3.0f * std::sin(a), 0));  // past the target: clipped
    }
    for (int i = 0; i < spokes; ++i) {
        // The remainder closes the fan: for the last spoke, i = 12, a is 13 and b wraps round to
        // vertex 1.
        int a = 1 + i, b = 1 + (i + 1) % spokes;
        for (int k : {0, b, a}) t.push_back(k);  // clockwise: front facing
    }
    auto* fan = Object::Create<Mesh>();
    fan->SetVertices(v);
    fan->SetTriangles(t);
    CommandBuffer cb("Fan");
    cb.SetRenderTarget(RenderTargetIdentifier(rt));
    cb.ClearRenderTarget(false, true, Color(0, 0, 0, 0));
    cb.DrawMesh(fan, Matrix4x4::identity, m);
    Graphics::ExecuteCommandBuffer(cb);
    // This covers the pixels around the hub as well, where all 13 triangles meet and the fill rule
    // has the most edges to settle.
    for (const Color& p : rt->ReadSlice(0, 0)) ASSERT_FLOAT_EQ(p.r, 0.125f);
}

TEST_F(Raster, ADontCareLoadLeavesTheMarkerWhereNothingWasDrawn) {
    RenderTexture* rt = Target(16, 8, RenderTextureFormat::ARGB32, 24);
    // Opaque black beforehand makes the later check meaningful: the marker can only have come from
    // the don't-care load, not from what the target already held.
    rt->FillSlice(Color(0, 0, 0, 1), 0, 0);
    Material* white = MaterialWith("Zemble/Unlit", Overlay());
    CommandBuffer cb("Pass");
    cb.SetRenderTarget(RenderTargetIdentifier(rt), RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store);
    // Covers the left half, columns 0 to 7 of 16, so of the two columns checked below 2 is painted
    // and 12 is not.
    cb.DrawMesh(Quad(), Matrix4x4::TRS(Vector3(-0.5f, 0, 0), Quaternion::identity, Vector3(0.5f, 1, 1)), white);
    Graphics::ExecuteCommandBuffer(cb);
    EXPECT_EQ(rt->LoadTexel(2, 3), Color(1, 1, 1, 1));
    EXPECT_EQ(rt->LoadTexel(12, 3), CpuGraphicsDevice::kDontCareColor);
    // Depth is treated like colour by the don't-care load; it reads as the far value, and the draw
    // could not have changed it because Overlay() writes no depth.
    EXPECT_EQ(rt->LoadDepth(12, 3), 1.0f);
    // Loading keeps what is there.
    CommandBuffer keep("Keep");
    keep.SetRenderTarget(RenderTargetIdentifier(rt), RenderBufferLoadAction::Load, RenderBufferStoreAction::Store);
    Graphics::ExecuteCommandBuffer(keep);
    EXPECT_EQ(rt->LoadTexel(2, 3), Color(1, 1, 1, 1));
}

TEST_F(Raster, PaintingOffLeavesTargetsAlone) {
    GraphicsDevice::current().SetRasterization(false);
    RenderTexture* rt = Target(8, 8);
    rt->FillSlice(Color(0, 0, 0, 1), 0, 0);
    CommandBuffer cb("Off");
    cb.SetRenderTarget(RenderTargetIdentifier(rt), RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store);
    cb.DrawMesh(Quad(), Matrix4x4::identity, MaterialWith("Zemble/Unlit", Overlay()));
    Graphics::ExecuteCommandBuffer(cb);
    EXPECT_EQ(rt->LoadTexel(4, 4), Color(0, 0, 0, 1));
    EXPECT_EQ(GraphicsDevice::current().backBuffer(), nullptr);
    // Turning painting off does not stop the recording: setting the target and the draw are still
    // in the frame log.
    EXPECT_EQ(FrameLog::instance().current().size(), 2u);
}

TEST_F(Raster, InstancedIndirectAndProceduralDrawsPaintEachInstance) {
    RenderTexture* rt = Target(40, 10);
    Material* white = MaterialWith("Zemble/Unlit", Overlay());
    // Quads one tenth of the target wide, each instance moved right by its id.
    ShaderProgram moved;
    moved.vertex = [](const ShaderVertex& in, const ShaderContext& c, ShaderVaryings& out) {
        ShaderPrograms::TransformVertex(in, c, out);
        // Squeezes clip x from -1..1 to -1..-0.8, four columns of 40, then moves it by 0.4, eight
        // columns, per id. Ids 2 and 3 therefore land on columns 16-19 and 24-27.
        out.positionCS.x = (out.positionCS.x + 1.0f) * 0.1f - 1.0f + 0.4f * float(in.instanceId);
    };
    moved.pixel = [](ShaderFragment&, const ShaderContext&) { return Color(0, 1, 0, 1); };
    Material* byInstance = MaterialWith("Test/ByInstance", Overlay());
    ShaderPrograms::Register("Test/ByInstance", ShaderPrograms::kAnyPass, moved);
    // A procedural triangle made from vertex ids only.
    ShaderProgram generated;
    generated.vertex = [](const ShaderVertex& in, const ShaderContext&, ShaderVaryings& out) {
        // Spans clip x 0.6 to 1, columns 32 to 39, with the right angle at the bottom right. That
        // is why (39, 1) is painted below while (33, 8), above the slanted edge, stays black.
        const float xs[3] = {0.6f, 1.0f, 1.0f}, ys[3] = {-1.0f, 1.0f, -1.0f};
        out.positionCS = Vector4(xs[in.vertexId % 3], ys[in.vertexId % 3], 0, 1);
    };
    generated.pixel = [](ShaderFragment&, const ShaderContext&) { return Color(0, 0, 1, 1); };
    Material* procedural = MaterialWith("Test/Procedural", Overlay());
    ShaderPrograms::Register("Test/Procedural", ShaderPrograms::kAnyPass, generated);

    auto* args = Object::Create<ComputeBuffer>(5, 4, ComputeBufferType::IndirectArguments);
    // The usual indexed indirect layout: 6 indices, 2 instances, first index 0, base vertex 0,
    // first instance 2. The test depends on the last value being added to the instance id the
    // program sees.
    args->SetData(std::vector<uint32_t>{6, 2, 0, 0, 2});  // two instances, ids 2 and 3
    std::vector<Matrix4x4> matrices{Matrix4x4::TRS(Vector3(-0.9f, 0, 0), Quaternion::identity, Vector3(0.1f, 1, 1)),
                                    Matrix4x4::TRS(Vector3(-0.7f, 0, 0), Quaternion::identity, Vector3(0.1f, 1, 1))};
    CommandBuffer cb("Draws");
    cb.SetRenderTarget(RenderTargetIdentifier(rt));
    cb.ClearRenderTarget(false, true, Color(0, 0, 0, 1));
    cb.DrawMeshInstanced(Quad(), 0, white, 0, matrices);
    cb.DrawMeshInstancedIndirect(Quad(), 0, byInstance, 0, args);
    cb.DrawProcedural(Matrix4x4::identity, procedural, 0, MeshTopology::Triangles, 3);
    Graphics::ExecuteCommandBuffer(cb);
    // Columns 0-3 and 4-7: the two instanced quads; 8-11 and 12-15: the indirect instances 2
    // and 3 land on 16-19 and 24-27 instead; the procedural triangle covers the right end.
    EXPECT_EQ(rt->LoadTexel(1, 5), Color(1, 1, 1, 1));
    EXPECT_EQ(rt->LoadTexel(5, 5), Color(1, 1, 1, 1));
    EXPECT_EQ(rt->LoadTexel(9, 5), Color(0, 0, 0, 1));
    EXPECT_EQ(rt->LoadTexel(17, 5), Color(0, 1, 0, 1));
    EXPECT_EQ(rt->LoadTexel(21, 5), Color(0, 0, 0, 1));
    EXPECT_EQ(rt->LoadTexel(25, 5), Color(0, 1, 0, 1));
    EXPECT_EQ(rt->LoadTexel(39, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(rt->LoadTexel(33, 8), Color(0, 0, 0, 1));
    // A procedural draw with no vertex part cannot be painted: said once.
    CommandBuffer none("NoVertex");
    none.SetRenderTarget(RenderTargetIdentifier(rt));
    // The Unlit material has a program, but without a mesh there are no positions for it to
    // transform. The draw is recorded twice so that the log count can show the message is not
    // repeated.
    none.DrawProcedural(Matrix4x4::identity, white, 0, MeshTopology::Triangles, 3);
    none.DrawProcedural(Matrix4x4::identity, white, 0, MeshTopology::Triangles, 3);
    Graphics::ExecuteCommandBuffer(none);
    EXPECT_EQ(log.Count("has no vertex part: not painted"), 1);
    args->Release();
}

TEST_F(Raster, TheLitProgramTakesShadowsAndAmbientAndDepthPassesWriteDepthOnly) {
    RenderTexture* rt = Target(20, 10, RenderTextureFormat::ARGB32, 24);
    // A shadow map whose left half holds an occluder (depth 0.2) in front of the surface's 0.5.
    RenderTexture* shadows = Target(8, 8, RenderTextureFormat::Shadowmap);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) shadows->StoreDepthStencil(x, y, x < 4 ? 0.2f : 1.0f, 0);
    // World -1..1 to shadow uv 0..1, depth 0.5 everywhere.
    Matrix4x4 toShadow = Matrix4x4::identity;
    // Maps x and y by 0.5 v + 0.5, so -1 goes to 0 and 1 to 1. The zeroed third row drops world z
    // and leaves the constant 0.5, which is behind the 0.2 on the left half and in front of the
    // 1.0 on the right.
    toShadow(0, 0) = 0.5f, toShadow(0, 3) = 0.5f;
    toShadow(1, 1) = 0.5f, toShadow(1, 3) = 0.5f;
    toShadow(2, 2) = 0.0f, toShadow(2, 3) = 0.5f;
    Mesh* quad = Quad();
    // The normals point along the light direction set below, so n.l is 1 and the light adds its
    // full 0.8.
    quad->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    Material* lit = MaterialWith("Zemble/Lit", Overlay(), "Forward");
    CommandBuffer cb("Lit");
    cb.SetRenderTarget(RenderTargetIdentifier(rt));
    cb.ClearRenderTarget(true, true, Color(0, 0, 0, 1));
    cb.SetGlobalVector("_MainLightDirection", Vector4(0, 0, -1, 0));
    cb.SetGlobalColor("_MainLightColor", Color(0.8f, 0.8f, 0.8f, 1));
    cb.SetGlobalTexture("_MainLightShadowmapTexture", RenderTargetIdentifier(shadows));
    cb.SetGlobalMatrixArray("_MainLightWorldToShadow", {toShadow});
    // With only the constant term set, the ambient light is 0.1 for any normal. The expected
    // values follow: 0.1 in shadow and 0.1 + 0.8 = 0.9 in the light.
    for (const char* name : {"zemble_SHAr", "zemble_SHAg", "zemble_SHAb"}) cb.SetGlobalVector(name, Vector4(0, 0, 0, 0.1f));
    cb.EnableShaderKeyword("_MAIN_LIGHT_SHADOWS");
    cb.DrawMesh(quad, Matrix4x4::identity, lit);
    cb.DisableShaderKeyword("_MAIN_LIGHT_SHADOWS");
    Graphics::ExecuteCommandBuffer(cb);
    EXPECT_NEAR(rt->LoadTexel(3, 5).r, 0.1f, 0.01f);   // in shadow: ambient only
    EXPECT_NEAR(rt->LoadTexel(16, 5).r, 0.9f, 0.01f);  // lit: ambient + light

    // A depth prepass pass without a program writes depth, not colour.
    RenderState depthState;
    // Only culling is switched off. Depth testing and writing keep their defaults, unlike in
    // Overlay(), because written depth is what this part checks.
    depthState.cull = CullMode::Off;
    Shader* shader = Shader::Create("Test/Depth");
    ShaderPass pass{"DepthOnly", {{ShaderTagId("LightMode"), ShaderTagId("DepthOnly")}}, 0, depthState};
    shader->SetPasses({pass});
    Material* depthOnly = Material::Create(shader);
    CommandBuffer prepass("Prepass");
    prepass.SetRenderTarget(RenderTargetIdentifier(rt));
    prepass.ClearRenderTarget(true, true, Color(0, 0, 0, 1));
    prepass.DrawMesh(quad, Matrix4x4::TRS(Vector3(0, 0, 0.5f), Quaternion::identity, Vector3::one), depthOnly);
    Graphics::ExecuteCommandBuffer(prepass);
    // Still the clear colour, so the pass left no colour behind although it covered the pixel.
    EXPECT_EQ(rt->LoadTexel(10, 5), Color(0, 0, 0, 1));
    EXPECT_NEAR(rt->LoadDepth(10, 5), 0.75f, 1e-6f);  // clip z 0.5 -> depth 0.75
    EXPECT_EQ(log.Count("No shader program for shader \"Test/Depth\" pass \"DepthOnly\": drawn depth only"), 1);
}

TEST_F(CubeScene, DrawsWithoutMatricesOfTheirOwnUseTheCurrentCamera) {
    Material* faces = Material::Create(Shader::Create("Zemble/Unlit"));
    // ReadSlice's result is kept by value, because the device that owns the back buffer is reset
    // next.
    std::vector<Color> explicitMatrices = Render(faces, nullptr)->ReadSlice(0, 0);
    // The reset drops the matrices that Render set; without it the second drawing could match by
    // reusing them and not by asking the camera. Painting has to be switched on again afterwards.
    GraphicsDevice::current().Reset();
    GraphicsDevice::current().SetRasterization(true);
    Camera::SetCurrent(camera);
    CommandBuffer cb("NoMatrices");
    cb.SetRenderTarget(BuiltinRenderTextureType::CameraTarget);
    cb.ClearRenderTarget(true, true, Color(0, 0, 0, 1));
    cb.DrawMesh(cube, Matrix4x4::identity, faces);
    Graphics::ExecuteCommandBuffer(cb);
    // The current camera is static state, so it is cleared before anything else can draw with it.
    Camera::SetCurrent(nullptr);
    EXPECT_TRUE(GraphicsDevice::current().backBuffer()->ReadSlice(0, 0) == explicitMatrices);
}

TEST_F(Raster, MultisampledTargetsKeepOneSampleAndResolveByCopying) {
    RenderTextureDescriptor d(8, 8);
    d.msaaSamples = 4;
    auto* msaa = Object::Create<RenderTexture>(d);
    RenderTexture* resolved = Target(8, 8);
    CommandBuffer cb("Msaa");
    cb.SetRenderTarget(RenderTargetIdentifier(msaa));
    cb.ClearRenderTarget(false, true, Color(0, 0.5f, 1, 1));
    cb.Blit(RenderTargetIdentifier(msaa), RenderTargetIdentifier(resolved));
    Graphics::ExecuteCommandBuffer(cb);
    const auto& entries = FrameLog::instance().current();
    // Setting the target, the clear and the blit: the resolve is logged as an ordinary blit, with
    // no extra entry.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].values, std::vector<std::string>{msaa->name() + " msaa=4"});
    // Byte 1 is the first pixel's green: 0.5 x 255 = 127.5, which is rounded up to 128.
    EXPECT_EQ(resolved->LevelBytes(0)[1], 128);
    EXPECT_TRUE(std::ranges::equal(resolved->LevelBytes(0), msaa->LevelBytes(0)));
}

TEST_F(Raster, VerticesThatAreNotNumbersDropTheirTriangles) {
    RenderTexture* rt = Target(8, 8);
    ShaderProgram broken;
    broken.vertex = [](const ShaderVertex& in, const ShaderContext& c, ShaderVaryings& out) {
        ShaderPrograms::TransformVertex(in, c, out);
        // Vertex 2 gets a w that is not a number, and vertex 3, used by the second triangle only,
        // an x so large that further arithmetic on it can overflow. Neither may reach the pixel
        // loops as a usable coordinate.
        if (in.vertexIndex == 2) out.positionCS.w = std::nanf("");
        if (in.vertexIndex == 3) out.positionCS.x = 1.0e38f;
    };
    broken.pixel = [](ShaderFragment&, const ShaderContext&) { return Color(1, 1, 1, 1); };
    ShaderPrograms::Register("Test/Broken", "P", broken);
    CommandBuffer cb("Broken");
    cb.SetRenderTarget(RenderTargetIdentifier(rt));
    cb.ClearRenderTarget(false, true, Color(0, 0, 0, 1));
    cb.DrawMesh(Quad(), Matrix4x4::identity, MaterialWith("Test/Broken", Overlay()));
    Graphics::ExecuteCommandBuffer(cb);
    // Both triangles use vertex 2: nothing is painted.
    for (const Color& p : rt->ReadSlice(0, 0)) ASSERT_EQ(p, Color(0, 0, 0, 1));
}

TEST_F(Raster, CopyDepthCopiesDepthTexelsAndAdditionalLightsAddUp) {
    RenderTexture* depth = Target(16, 8, RenderTextureFormat::Depth);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) depth->StoreDepthStencil(x, y, float(x + 16 * y) / 128.0f, 0);
    RenderTexture* copy = Target(16, 8, RenderTextureFormat::Depth);
    Graphics::Blit(depth, copy, Material::Create(Shader::Create("Hidden/Zemble/CopyDepth")), 0);
    RenderTexture* red = Target(16, 8, RenderTextureFormat::RFloat);
    // The same program with a colour target: the depth has to arrive in the red channel instead.
    Graphics::Blit(depth, red, Material::Create(Shader::Create("Hidden/Zemble/CopyDepth")), 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(copy->LoadDepth(x, y), depth->LoadDepth(x, y));
            EXPECT_EQ(red->LoadTexel(x, y).r, depth->LoadDepth(x, y));
        }

    // A point light 2 units in front of the quad's centre (range 10) and a directional one.
    RenderTexture* rt = Target(8, 8, RenderTextureFormat::ARGBFloat);
    Mesh* quad = Quad();
    quad->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    Material* lit = MaterialWith("Zemble/Lit", Overlay(), "Forward");
    CommandBuffer cb("Lights");
    cb.SetRenderTarget(RenderTargetIdentifier(rt));
    cb.SetGlobalVector("_AdditionalLightsCount", Vector4(2, 0, 0, 0));
    // The fourth component tells the kinds apart: 1 marks a position, 0 a direction towards the
    // light.
    cb.SetGlobalVectorArray("_AdditionalLightsPosition", {Vector4(0, 0, -2, 1), Vector4(0, 0, -1, 0)});
    cb.SetGlobalVectorArray("_AdditionalLightsColor", {Vector4(4, 4, 4, 1), Vector4(0.25f, 0, 0, 1)});
    // The first component is 1 / range squared, here 1 / 100 for the range of 10; the directional
    // light has 0 and so does not fade.
    cb.SetGlobalVectorArray("_AdditionalLightsAttenuation", {Vector4(0.01f, 0, 0, 1), Vector4(0, 0, 0, 1)});
    cb.DrawMesh(quad, Matrix4x4::identity, lit);
    Graphics::ExecuteCommandBuffer(cb);
    // Near the centre: distance ~2 straight on, inverse square times the range fade, plus the
    // directional light in red.
    Color centre = rt->LoadTexel(4, 4);
    // Pixel 4 of 8 has its centre at 4.5 / 8 x 2 - 1 = 0.125 in x and in y.
    float d2 = 4.0f + 2.0f * 0.125f * 0.125f;  // the pixel centre is an eighth off in x and y
    float fade = 1.0f - (d2 * 0.01f) * (d2 * 0.01f);
    // With d2 = 4.03125 the fade is about 0.998 and the cosine, 2 over the distance, about 0.996.
    // The intensity of 4 nearly cancels the squared distance, so the result is about 0.985.
    float expected = 4.0f * fade * fade / d2 * (2.0f / std::sqrt(d2));
    EXPECT_NEAR(centre.g, expected, 1e-3f);
    EXPECT_NEAR(centre.r, expected + 0.25f, 1e-3f);
    EXPECT_GT(centre.g, rt->LoadTexel(0, 0).g);  // further away at the corner
}

TEST_F(CubeScene, AReversedDepthDeviceRenderingIntoATextureGivesTheSamePicture) {
    Material* cubeMaterial = Material::Create(Shader::Create("Zemble/Lit"));
    Material* floorMaterial = Material::Create(Shader::Create("Zemble/Lit"));
    floorMaterial->SetColor("_Color", Color(0.2f, 1.0f, 0.2f, 1));
    RenderTexture* screen = Render(cubeMaterial, floorMaterial, false, whiteCube);
    std::vector<Color> usual = screen->ReadSlice(0, 0);
    Vector2Int front = At(Vector3(0, 0, -0.5f));
    // Read now, while the back buffer still holds the usual picture, at the middle of the cube's
    // front face.
    float usualDepth = screen->LoadDepth(front.x, front.y);

    // That device's projection into textures flips y and puts depth 1 near; its texture
    // memory is ours (rows from the bottom), so the picture must come out the same.
    DeviceFacts facts = SystemInfo::Facts();
    facts.usesReversedZBuffer = true;
    // The facts are shared by the whole process. They must be in place before the projection
    // matrix is asked for and stay so until the buffer has run; then they are reset so later tests
    // see the usual device.
    SystemInfo::SetFacts(facts);
    RenderTexture* target = Target(160, 90, RenderTextureFormat::ARGB32, 24);
    camera->targetTexture = target;
    CommandBuffer cb("Reversed");
    cb.SetRenderTarget(RenderTargetIdentifier(target));
    cb.ClearRenderTarget(true, true, Color(0, 0, 0, 1));
    cb.SetViewProjectionMatrices(camera->worldToCameraMatrix(), Camera::GetGPUProjectionMatrix(camera->projectionMatrix(), true));
    // Same meshes, materials and order as in the first Render, so that only the depth convention
    // and the kind of target differ.
    cb.DrawMesh(whiteCube, Matrix4x4::identity, cubeMaterial);
    cb.DrawMesh(plane, Matrix4x4::identity, floorMaterial);
    Graphics::ExecuteCommandBuffer(cb);
    SystemInfo::Reset();
    camera->targetTexture = nullptr;

    std::vector<Color> reversed = target->ReadSlice(0, 0);
    ASSERT_EQ(reversed.size(), usual.size());
    // Allows fewer than 144 of the 14400 pixels to differ.
    int differences = 0;
    for (size_t i = 0; i < usual.size(); ++i) differences += !(reversed[i] == usual[i]);
    // Edge pixels may round the other way.
    EXPECT_LT(differences, int(usual.size() / 100));
    // Depth runs the other way: 1 - d of the usual buffer.
    EXPECT_NEAR(target->LoadDepth(front.x, front.y), 1.0f - usualDepth, 1e-3f);
    // Shows that the cube really wrote depth at this pixel; if both buffers held only their
    // cleared values, the check above could pass without proving anything.
    EXPECT_LT(usualDepth, 1.0f);
}
