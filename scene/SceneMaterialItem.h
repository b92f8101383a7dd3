#pragma once
// One scene material with its middle and low variants, set in the editor.
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"

struct SceneMaterialItem {
    Zemble::Ref<Zemble::Material> highMaterial;
    Zemble::Ref<Zemble::Material> midMaterial;
    Zemble::Ref<Zemble::Material> lowMaterial;
};
