#pragma once
// How a particle graphic turns particles into quads: facing the screen, or stretched along
// their velocity.

namespace Glintfield {

enum class UiParticleRenderMode { Billboard = 0, StreachedBillboard = 1 };

} // namespace Glintfield
