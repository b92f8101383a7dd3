#pragma once
// The switch of one scene feature, held by the environment feature settings.
#include "render/pipeline/settings/BaseFeatureSetting.h"

namespace Vesk::Rendering::SRP {

class ToonMaskSetting : public BaseFeatureSetting {};

} // namespace Vesk::Rendering::SRP
