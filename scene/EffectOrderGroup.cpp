#include "scene/EffectOrderGroup.h"

// No groups are kept on this platform yet.
void EffectOrderGroup::OnGameStop() {}
