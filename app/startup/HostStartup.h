#pragma once
// The one place that installs the services tables of the lower folders (boot, the UI
// framework, the game UI, the actors, the scene, the developer tools, and the render
// pipeline's module table): GameRoot's moments (game start, each frame, the GUI pass, restart
// and stop), its start gate (the developer GUI's login) and the facts it asks (channel,
// device, local Lua files, screenshot frames), and every other call a folder makes up the
// layers. The program calls Install once before scene 0 loads; calling it again installs
// every table but the pipeline's afresh.
class HostStartup {
public:
    static void Install();
    // Empties every table, the pipeline's too (the engine's last shutdown step).
    static void ResetServices();
    // The engine's load hooks for rendering: the pipeline's data types, the render modules'
    // table, a default pipeline asset when none is set, then the pipeline engine's start
    // (which makes the "SRPEngine" object). Once per application; later calls do nothing.
    static void RunRenderLoadHooks();
};
