#pragma once
// Wires the managers above start-up into GameRoot's moments (game start, each frame, the GUI
// pass, restart and stop), its start gate (the developer GUI's login) and the facts it asks
// (channel, device, local Lua files, screenshot frames). The program calls Install once before
// scene 0 loads; calling it again starts the wiring afresh.
class HostStartup {
public:
    static void Install();
};
