#pragma once
// What the pipeline asset needs of its scene render features, which stand above the pipeline:
// the dirty flag their settings raise, their own set-up and their registration with Features.
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering::SRP {

class IScriptableRender : public IFeature {
public:
    virtual bool IsDirty() const = 0;
    // Prepares the feature before it registers (its materials, its settings).
    virtual void Setup() {}
    // Removes the feature from Features and registers it again with its tags and pass event.
    virtual void RegisterFeature() = 0;
};

} // namespace Vesk::Rendering::SRP
