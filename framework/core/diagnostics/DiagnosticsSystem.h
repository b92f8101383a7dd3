#pragma once
// The in-game diagnostics overlay, an engine component the developers place on a scene
// object: corner texts (dockers), flashing hot-spot tips, and the bench with the "Generic",
// "FPS", "Memory" and "Log" tabs, opened by a hot key or three quick taps on a hot spot. It
// samples the frame rate and captures the log from its creation on. In a build that is not
// a development build it removes itself at creation unless destroyOnRelease is cleared.
#include "framework/core/diagnostics/DiagnosticsDockers.h"
#include "framework/core/diagnostics/DiagnosticsFPSProfiler.h"
#include "framework/core/diagnostics/DiagnosticsGeneric.h"
#include "framework/core/diagnostics/DiagnosticsHotspot.h"
#include "framework/core/diagnostics/DiagnosticsLog.h"
#include "framework/core/diagnostics/DiagnosticsMemoryProfiler.h"
#include "framework/core/diagnostics/DiagnosticsWorkbench.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class DiagnosticsSystem final : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(DiagnosticsSystem, Zemble::ScriptBehaviour)
public:
    // The overlay last created and not destroyed, or null.
    static DiagnosticsSystem* Instance() { return instance_.get(); }

    bool makePersistent = true;
    bool destroyOnRelease = true;
    DiagnosticsHotspot hotspot;
    DiagnosticsGeneric generic;
    DiagnosticsFPSProfiler fpsProfiler;
    DiagnosticsMemoryProfiler memoryProfiler;
    DiagnosticsLog log;
    DiagnosticsWorkbench workbench;
    DiagnosticsDockers dockers;
    bool showWorkbench = false;

    // The bench's reference size for the current screen: 768 x 1280 when taller than wide,
    // else 1280 x 768.
    static Zemble::Vector2 ReferenceSize();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    static inline Zemble::Ref<DiagnosticsSystem> instance_;
    bool released_ = false;
};

} // namespace Takrel
