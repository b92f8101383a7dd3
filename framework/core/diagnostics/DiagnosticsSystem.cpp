/*
 * Runs the diagnostics overlay from the engine's callbacks. Awake installs the GUI pass and the
 * Lua heap source and starts the frame profiler and the log; Start then hands the panels to the
 * dockers and the bench. Update samples frames and opens the bench, while OnGUI draws tips, corner
 * texts and the bench in that order.
 */
#include "framework/core/diagnostics/DiagnosticsSystem.h"

#include "framework/core/diagnostics/LuaHeapSource.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/gui/GUI.h"
#include "platform/engine/gui/GUIPass.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Screen.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::DiagnosticsSystem,
    ZEMBLE_FIELD(makePersistent),
    ZEMBLE_FIELD(destroyOnRelease),
    ZEMBLE_FIELD(hotspot),
    ZEMBLE_FIELD(generic),
    ZEMBLE_FIELD(fpsProfiler),
    ZEMBLE_FIELD(memoryProfiler),
    ZEMBLE_FIELD(log))

namespace Takrel {

Zemble::Vector2 DiagnosticsSystem::ReferenceSize() {
    bool portrait = Zemble::Screen::height() > Zemble::Screen::width();
    return portrait ? Zemble::Vector2(768, 1280) : Zemble::Vector2(1280, 768);
}

void DiagnosticsSystem::Awake() {
    if (destroyOnRelease && !Zemble::Debug::isDebugBuild()) {
        // The panels are not initialized on this path, so the flag makes Start, Update and OnGUI
        // return at once.
        released_ = true;
        Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    if (makePersistent) Object::DontDestroyOnLoad(gameObject());
    Zemble::GUIPass::EnsureInstalled();
    LuaHeapSource::Install();
    fpsProfiler.Initialize();
    log.Initialize();
}

void DiagnosticsSystem::Start() {
    if (released_) return;
    dockers.AddDocker(&generic);
    dockers.AddDocker(&fpsProfiler);
    dockers.AddDocker(&memoryProfiler);
    // The bench keeps plain pointers to these members, and the order here is the order of the
    // tabs.
    workbench.AddTab(&generic);
    workbench.AddTab(&fpsProfiler);
    workbench.AddTab(&memoryProfiler);
    workbench.AddTab(&log);
}

void DiagnosticsSystem::Update() {
    if (released_) return;
    if (!showWorkbench && hotspot.IsTrigger()) showWorkbench = true;
    // With the bench open an error counts as seen, which ends the error tip.
    if (showWorkbench && generic.ErrorTips() && log.HasError()) log.SetHasError(false);
    fpsProfiler.Update();
}

void DiagnosticsSystem::OnGUI() {
    if (released_) return;
    if (generic.ErrorTips() && log.HasError()) {
        hotspot.DrawErrorTips();
    } else if (generic.HotspotTips()) {
        hotspot.DrawClickTips();
    }
    dockers.UpdateTexts();
    dockers.DrawTexts();
    if (showWorkbench) {
        Zemble::Matrix4x4 saved = Zemble::GUI::matrix();
        Zemble::Vector2 reference = ReferenceSize();
        // The axes scale separately: 1920 x 1080 against 1280 x 768 gives 1.5 across and about
        // 1.41 down. The saved matrix goes back afterwards, so later drawing is not stretched.
        Zemble::GUI::SetMatrix(Zemble::Matrix4x4::Scale(
            Zemble::Vector3(float(Zemble::Screen::width()) / reference.x, float(Zemble::Screen::height()) / reference.y, 1.0f)));
        showWorkbench = workbench.Draw(this);
        Zemble::GUI::SetMatrix(saved);
    }
}

void DiagnosticsSystem::OnDestroy() {
    log.Shutdown();
    // A newer overlay may have taken the slot in its Awake; only the current holder clears it.
    if (instance_.get() == this) instance_ = nullptr;
}

} // namespace Takrel
