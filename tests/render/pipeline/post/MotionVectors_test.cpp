/*
 * Checks the motion vector step's sub-pixel camera jitter, the projection built from it, and the
 * case where a texture format it needs is not supported. The step is executed directly through
 * Draw instead of through a whole frame, so a test can read the jitter between two runs. Format
 * support and its cached answer are shared static state, so the destructor resets both after each
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/RenderTextures.h"
#include "render/pipeline/passes/post/MotionVectors.h"
#include "tests/render/pipeline/post/PostFixture.h"

using namespace posttest;

namespace {

class MotionVectorsTest : public PostTest {
protected:
    ~MotionVectorsTest() override {
        Zemble::SystemInfo::Reset();
        RenderTextures::ResetFormatCache();
    }
    // Runs the step for the main camera inside a frame's context.
    void Draw(MotionVectors& step, Zemble::Camera* camera) {
        PipelineContext& context = Context();
        asset->ApplyTo(context);
        context.SetCamera(camera, CameraTag::MainCamera);
        Zemble::RenderContext render;
        // The context outlives this call while the render context is a local, so the pointer is
        // cleared again after Submit and never dangles into the next Draw.
        context.renderContext = &render;
        step.Execute(ProcessStep::CamerRender, context);
        render.Submit();
        context.renderContext = nullptr;
    }
};

} // namespace

TEST_F(MotionVectorsTest, TheJitterWalksAnEightSampleHaltonSequence) {
    Zemble::Camera* main = MakeCamera("Main", "MainCamera");
    MotionVectors step;
    Draw(step, main);
    EXPECT_EQ(step.jitter(), Zemble::Vector2()) << "off after construction";
    step.drawMode = MotionVectors::DrawMode::On;
    std::vector<Zemble::Vector2> first;
    for (int i = 0; i < 16; ++i) {
        Draw(step, main);
        first.push_back(step.jitter());
        EXPECT_EQ(step.previousJitter(), step.jitter()) << "kept for the next frame";
    }
    // Samples are Halton values in bases 2 and 3, moved down by one half and starting at index 1.
    // Index 1 gives 1/2 and 1/3, hence (0, -1/6); index 2 gives 1/4 and 2/3, hence (-1/4, 1/6).
    EXPECT_NEAR(first[0].x, 0.0f, 1e-6f);
    EXPECT_NEAR(first[0].y, -1.0f / 6.0f, 1e-6f);
    EXPECT_NEAR(first[1].x, -0.25f, 1e-6f);
    EXPECT_NEAR(first[1].y, 1.0f / 6.0f, 1e-6f);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(first[size_t(i)], first[size_t(i) + 8]) << i;
    EXPECT_NE(first[0], first[7]);
    EXPECT_FALSE(Entries("DrawMotionVectorsMap").empty());
    EXPECT_NE(Temporary("_CameraMotionVectorsTexture"), nullptr);
}

TEST_F(MotionVectorsTest, TheJitteredProjectionShiftsByThePixelFraction) {
    Zemble::Camera* camera = MakeCamera("Main", "MainCamera");
    const Zemble::Vector2 jitter(0.5f, -0.25f);
    const Zemble::Matrix4x4 plain = camera->projectionMatrix();
    const Zemble::Matrix4x4 jittered = MotionVectors::GetJitteredProjection(*camera, jitter);
    // Clip space is 2 units wide, so one pixel is 2 / width: at 1000 pixels, a jitter of 0.5
    // shifts m02 by 0.001.
    EXPECT_NEAR(jittered.m02 - plain.m02, 2.0f * 0.5f / float(camera->pixelWidth()), 1e-6f);
    EXPECT_NEAR(jittered.m12 - plain.m12, 2.0f * -0.25f / float(camera->pixelHeight()), 1e-6f);
    EXPECT_EQ(jittered.m00, plain.m00);

    camera->orthographic = true;
    camera->orthographicSize = 4.0f;
    const Zemble::Matrix4x4 ortho = MotionVectors::GetJitteredProjection(*camera, jitter);
    const float h = 4.0f * camera->aspect;
    // Without perspective the whole view box slides instead. With aspect 2 and a width of 800
    // pixels, h is 8 and ox is 0.5 * 8 / 400 = 0.01 world units.
    const float ox = 0.5f * h / (float(camera->pixelWidth()) / 2.0f), oy = -0.25f * 4.0f / (float(camera->pixelHeight()) / 2.0f);
    const Zemble::Matrix4x4 expected = Zemble::Matrix4x4::Ortho(ox - h, ox + h, oy - 4.0f, oy + 4.0f, camera->nearClipPlane, camera->farClipPlane);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(ortho(r, c), expected(r, c), 1e-6f);
}

TEST_F(MotionVectorsTest, WithoutRGHalfNothingIsDrawnOrPublished) {
    Zemble::SystemInfo::SetRenderTextureFormatSupported(Zemble::RenderTextureFormat::RGHalf, false);
    // The support answer is cached, so the cache must be dropped after the switch or an earlier
    // answer could still apply.
    RenderTextures::ResetFormatCache();
    Zemble::Camera* main = MakeCamera("Main", "MainCamera");
    MotionVectors step;
    step.drawMode = MotionVectors::DrawMode::On;
    Draw(step, main);
    // An index still at 0 shows that the step gives up before it advances the sequence.
    EXPECT_EQ(step.sampleIndex(), 0);
    EXPECT_TRUE(Entries("DrawMotionVectorsMap").empty());
}
