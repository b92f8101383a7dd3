/*
 * Builds bit masks from layer numbers; layer 4 gives 16, and a number outside 0 to 31 gives 0.
 */
#include "scene/SceneGround.h"

#include "framework/core/GameLayers.h"

namespace {
int MaskOf(int layer) { return layer >= 0 && layer < 32 ? (1 << layer) : 0; }
} // namespace

int SceneGround::Walkable() { return MaskOf(GameLayers::Walkable()); }
int SceneGround::WalkableAndWater() { return MaskOf(GameLayers::Walkable()) | MaskOf(GameLayers::Water()); }
