#pragma once
// The last step of the frame: per camera, the post-processing effects in a fixed order, each
// gated by its own activity test and the quality manager's switches, between the two
// post-processing pass events. The effects that feed the uber pass share one UberData, and the
// uber pass combines them in one full-screen pass.
#include <memory>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Volume.h"
#include "platform/engine/render/VolumeStack.h"
#include "render/pipeline/settings/AttributeFlag.h"
#include "render/pipeline/frame/IExecute.h"
#include "render/pipeline/passes/post/IPost.h"
#include "render/pipeline/passes/post/UberData.h"

namespace Vesk::Rendering::SRP {

class UberPost;

class PostProcessing : public IExecute {
public:
    PostProcessing();
    ~PostProcessing() override;
    PostProcessing(const PostProcessing&) = delete;
    PostProcessing& operator=(const PostProcessing&) = delete;

    void Execute(ProcessStep step, PipelineContext& context) override;
    // Union of what the active effects need of the camera (asked before the cameras are drawn).
    AttributeFlag GetAttributeFlag(PipelineContext& context);

    // The camera kind's post mask is not empty and the volume camera (the main camera for the
    // scene camera) carries an active and enabled volume.
    static bool IsPostProcessingActive(PipelineContext& context);
    // The first component of T in the profile of the camera's volume (null without one).
    template <class T>
    static T* GetVolumeComponent(Zemble::Camera* camera) {
        Zemble::Volume* volume = camera && camera->gameObject() ? camera->gameObject()->GetComponent<Zemble::Volume>() : nullptr;
        T* component = nullptr;
        if (!volume || !volume->sharedProfile) return nullptr;
        volume->sharedProfile->TryGet(component);
        return component;
    }

    UberData& uberData() { return uberData_; }
    Zemble::VolumeStack& stack() { return stack_; }
    const std::vector<std::unique_ptr<IPost>>& effects() const { return effects_; }
    UberPost& uberPost() { return *uber_; }

private:
    static Zemble::Camera* VolumeCamera(const PipelineContext& context);
    static Zemble::Volume* ActiveVolume(Zemble::Camera* camera);
    void UpdateVolumes(Zemble::Camera* camera);
    bool Switched(const PipelineContext& context, PostProcessingFlag flag) const;

    UberData uberData_;
    Zemble::VolumeStack stack_;
    std::vector<std::unique_ptr<IPost>> effects_;
    std::unique_ptr<UberPost> uber_;
};

} // namespace Vesk::Rendering::SRP
