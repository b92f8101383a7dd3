#pragma once
// Debug aid: when the debug overlays are drawn for the selected object, its renderer's world
// bounds as a blue wire box.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class Renderer;
}

class RendererBoundsVisualizer : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(RendererBoundsVisualizer, Zemble::ScriptBehaviour)
public:
    Zemble::Renderer* renderer() const { return renderer_.get(); }
    void DrawOverlay(bool selected);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Zemble::Ref<Zemble::Renderer> renderer_;
};
