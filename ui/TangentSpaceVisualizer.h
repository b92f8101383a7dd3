#pragma once
// Debug aid: when the debug overlays are drawn, the normals (blue) of the object's mesh, and
// optionally its tangents (green) and binormals (red), as short lines from each vertex.
#include "platform/engine/core/ScriptBehaviour.h"

class TangentSpaceVisualizer : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(TangentSpaceVisualizer, Zemble::ScriptBehaviour)
public:
    float offset = 0.01f;
    float scale = 0.1f;
    bool showTangent = false;
    bool showBinormal = false;

    // The overlay callback: draws into the debug-line recorder.
    void DrawOverlay();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
