#include "scene/EffectOrderGroup.h"

// No groups are kept yet.
void EffectOrderGroup::OnGameStop() {}
