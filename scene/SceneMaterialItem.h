#pragma once
// One scene material with its middle and low variants, set in the editor.
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Ref.h"

struct SceneMaterialItem {
    Zemble::Ref<Zemble::Material> highMaterial;
    Zemble::Ref<Zemble::Material> midMaterial;
    Zemble::Ref<Zemble::Material> lowMaterial;
};
ZEMBLE_RECORD(SceneMaterialItem, ZEMBLE_MEMBER(highMaterial), ZEMBLE_MEMBER(midMaterial), ZEMBLE_MEMBER(lowMaterial))
