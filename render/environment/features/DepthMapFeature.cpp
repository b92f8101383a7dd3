#include "render/environment/features/DepthMapFeature.h"
