#pragma once
// Registers the projector on its own object with main cameras while enabled and flips the
// projector material's "_Texture" through `frames` at `fps`. The feature lives as long as the
// component; the frame index carries over a disable, the timer does not.
#include <memory>
#include <vector>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/render/Projector.h"
#include "render/environment/features/ProjectorEx.h"

namespace Vesk::Rendering {

class ProjectorCom : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ProjectorCom, Zemble::ScriptBehaviour)
public:
    float fps = 0;                                  // serialised: frames per second
    std::vector<Zemble::Ref<Zemble::Texture2D>> frames;  // serialised
    float waterLevel = 0;                           // serialised, stored only

    SRP::ProjectorEx* feature() const { return feature_.get(); }
    size_t index() const { return index_; }
    bool animating() const { return timer_.isRunning(); }

protected:
    // The switch name the feature is registered under (none for the start-up variant).
    virtual const char* FeatureName() const { return "Projector"; }
    virtual const char* LogTag() const { return "[ProjectorCom]"; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Advance();
    void StopTimer();

    std::unique_ptr<SRP::ProjectorEx> feature_;
    Zemble::Ref<Zemble::Projector> projector_;
    size_t index_ = 0;
    Zemble::CoroutineHandle timer_;
};

} // namespace Vesk::Rendering
