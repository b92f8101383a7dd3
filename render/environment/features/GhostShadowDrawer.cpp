#include "render/environment/features/GhostShadowDrawer.h"
