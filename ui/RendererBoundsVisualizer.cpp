/*
 * Registers a draw callback with the debug overlay while enabled, and outlines the cached
 * renderer's bounds when it is called for a selected object.
 */
#include "ui/RendererBoundsVisualizer.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/DebugLines.h"
#include "platform/engine/render/DebugOverlay.h"
#include "platform/engine/render/Renderer.h"

ZEMBLE_REGISTER_COMPONENT(RendererBoundsVisualizer)

void RendererBoundsVisualizer::Start() { renderer_ = GetComponent<Zemble::Renderer>(); }

void RendererBoundsVisualizer::OnEnable() {
    // The callback captures this, so OnDisable has to unregister it.
    Zemble::DebugOverlay::Register(this, [this](bool selected) { DrawOverlay(selected); });
}

void RendererBoundsVisualizer::OnDisable() { Zemble::DebugOverlay::Unregister(this); }

void RendererBoundsVisualizer::DrawOverlay(bool selected) {
    if (!selected) return;
    Zemble::Renderer* r = renderer_.get();
    // Empty until Start has run, or when the object has no renderer.
    if (!r) return;
    const Zemble::Bounds b = r->bounds();
    Zemble::DebugLines::DrawWireCube(b.center, b.size(), Zemble::Color::blue);
}
