#pragma once
// Wires the managers above start-up into GameRoot's moments (game start, each frame, the GUI
// pass, restart and stop), its start gate (the developer GUI's login) and the facts it asks
// (channel, device, local Lua files, screenshot frames). The program calls Install once before
// scene 0 loads; calling it again starts the wiring afresh.
class HostStartup {
public:
    static void Install();
    // The engine's load hooks for rendering: the pipeline's data types, the render modules'
    // table, a default pipeline asset when none is set, then the pipeline engine's start
    // (which makes the "SRPEngine" object). Once per application; later calls do nothing.
    static void RunRenderLoadHooks();
};
