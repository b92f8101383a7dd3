#include "actors/triggers/PrefabDataConfig.h"
