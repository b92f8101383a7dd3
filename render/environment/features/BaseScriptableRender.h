#pragma once
// The base of the features that are assets of their own and listed in the pipeline asset:
// it carries its own registration (camera tags, pass event, scene-view flag) and the camera
// requests it adds. Enabling the asset marks it dirty, which makes the pipeline asset
// register its whole list again; disabling it takes it out of Features.
#include "platform/engine/assets/ScriptableObject.h"
#include "render/pipeline/settings/AttributeFlag.h"
#include "render/pipeline/settings/CameraTag.h"
#include "render/pipeline/frame/IScriptableRender.h"

namespace Vesk::Rendering::SRP {

class BaseScriptableRender : public Zemble::ScriptableObject, public IScriptableRender {
public:
    CameraTagFlag cameraTagFlag = CameraTagFlag::MainCamera;
    PassEvent passEvent = PassEvent::AfterRenderingOpaques;
    // Also for the editor's scene-view camera.
    bool isExecuteInEditMode = false;
    AttributeFlag attributeFlag = AttributeFlag::None;
    // Set at creation and whenever the asset is enabled; a subclass's set-up clears it.
    bool isDirty = true;

    bool IsDirty() const override { return isDirty; }
    // Out of Features and in again with the asset's tags and pass event, no trigger.
    void Register();
    void RegisterFeature() override { Register(); }

    using IFeature::Execute;
    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    void Execute(PassEvent, PipelineContext&) override {}
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return attributeFlag; }

protected:
    void OnEnable() override { isDirty = true; }
    void OnDisable() override;
    // Every pipeline asset forgets a feature that goes, so none calls a dead one.
    void OnDestroyObject() override;
};

} // namespace Vesk::Rendering::SRP
