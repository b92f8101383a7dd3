#include <gtest/gtest.h>

#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/Cameras.h"
#include "render/pipeline/post/Bloom.h"
#include "render/pipeline/post/ColorAdjustments.h"
#include "render/pipeline/post/Distortion.h"
#include "render/pipeline/post/UberPost.h"
#include "tests/render/pipeline/post/PostFixture.h"

using namespace posttest;

namespace {

class PostProcessingTest : public PostTest {
protected:
    void Listen() {
        for (PassEvent e : {PassEvent::BeforeRenderingPostProcessing, PassEvent::AfterRenderingPostProcessing})
            Features::Instance().AddFeature(&listener, CameraTagFlag::MainCamera | CameraTagFlag::UICamera | CameraTagFlag::Untagged, e, true);
    }
    static Bloom* AddBloom(Zemble::VolumeProfile* profile, float intensity = 1.0f) {
        Bloom* bloom = Add<Bloom>(profile);
        bloom->intensity.Override(intensity);
        return bloom;
    }
    RecordingFeature listener{"F"};
};

} // namespace

TEST_F(PostProcessingTest, DumpOnce) {
    Zemble::Camera* main = MakeCamera("Main", "MainCamera");
    AddBloom(AddVolume(main));
    Frame({main});
    std::printf("%s\n", Dump().c_str());
}
