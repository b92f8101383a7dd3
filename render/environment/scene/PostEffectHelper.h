#pragma once
// The scripts' switches over the post-processing of the camera it sits on: the whole volume,
// bloom and its mask, depth of field, anti-aliasing, colour grading and a timed wave
// distortion. Each switch does nothing when the camera's profile lacks its component.
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Volume.h"
#include "render/environment/scene/PostEffectAntiAliasing.h"
#include "render/environment/scene/PostEffectBloom.h"
#include "render/environment/scene/PostEffectColorLut.h"
#include "render/environment/scene/PostEffectDepthOfField.h"
#include "render/environment/scene/PostEffectDistortion.h"

namespace Vesk::Rendering {

class PostEffectHelper : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(PostEffectHelper, Zemble::ScriptBehaviour)
public:
    void EnablePostEffect(bool enable);
    void OpenBloom(bool open);
    void OpenAntiAliasing(bool open);
    void OpenDepthOfField(bool open, float start, float end, float maxRadius);
    void EnableBloomMask(bool enable);
    void ApplySetting();
    void StartDistortion(float start, float end, float duration, float totalFactor, int repeats);

    PostEffectDistortion* distortion() const { return distortion_.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    Zemble::Ref<Zemble::Volume> volume_;
    Zemble::Ref<Zemble::Camera> camera_;
    std::vector<IPostEffect*> effects_;  // ticked every frame
    std::unique_ptr<PostEffectDistortion> distortion_;
    std::unique_ptr<PostEffectDepthOfField> depthOfField_;
    std::unique_ptr<PostEffectBloom> bloom_;
    std::unique_ptr<PostEffectColorLut> colorLut_;
    std::unique_ptr<PostEffectAntiAliasing> antiAliasing_;
};

} // namespace Vesk::Rendering
