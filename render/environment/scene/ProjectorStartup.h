#pragma once
// The projector animation of ProjectorCom, registered without a switch name, so it runs
// whatever the feature settings say.
#include "render/environment/scene/ProjectorCom.h"

namespace Vesk::Rendering {

class ProjectorStartup : public ProjectorCom {
    ZEMBLE_COMPONENT(ProjectorStartup, ProjectorCom)

protected:
    const char* FeatureName() const override { return ""; }
    const char* LogTag() const override { return "[ProjectorStartup]"; }
};

} // namespace Vesk::Rendering
