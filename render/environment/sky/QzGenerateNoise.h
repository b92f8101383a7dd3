#pragma once
// A plain class with no state and no operations; the sky keeps its name beside the grass
// position writer. Not registered with the scripts, which therefore never see it.

namespace Vesk::Rendering::Environment {

class QzGenerateNoise {};

} // namespace Vesk::Rendering::Environment
