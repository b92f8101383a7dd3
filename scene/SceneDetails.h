#pragma once
// Loads a detail scene additively once when it wakes, unless that scene is loaded already.
#include "framework/assets/AssetID.h"
#include "platform/engine/core/ScriptBehaviour.h"

class SceneDetails : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SceneDetails, Zemble::ScriptBehaviour)
public:
    Takrel::AssetID detailScene;

protected:
    void Awake() override;
};
