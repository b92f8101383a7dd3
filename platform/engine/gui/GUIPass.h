#pragma once
// The GUI pass of a frame: the engine's GUI driver that runs every OnGUI once per GUI event
// (Layout before each other event, one event per mouse, key or scroll happening of the
// frame, and a Repaint at the end), sets up the GUI state for each and measures the
// automatic layout after each Layout event. Install it once per engine run (an engine reset
// removes it); components that draw call EnsureInstalled.
namespace Zemble {

class GUIPass {
public:
    static void Install();
    static void EnsureInstalled();
    static bool Installed();
};

} // namespace Zemble
