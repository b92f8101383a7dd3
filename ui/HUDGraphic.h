#pragma once
// Base of the UI graphics that draw through their own mesh renderer instead of a canvas. Their
// material and mesh rebuilds are queued with HUDContext and run once per frame, before any
// camera renders.
#include "platform/engine/core/ScriptBehaviour.h"

class HUDGraphic : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(HUDGraphic, Zemble::ScriptBehaviour)
public:
    void SetMaterialDirty();
    void SetVerticesDirty();
    void SetAllDirty() {
        SetMaterialDirty();
        SetVerticesDirty();
    }
    // Run by HUDContext's pass.
    virtual void UpdateMaterial() {}
    virtual void UpdateVertices() {}

protected:
    void OnDestroy() override;
};
