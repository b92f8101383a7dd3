#pragma once
// Connects the scripts' dynamic atlas facade to the atlas manager of the game UI.
struct BootServices;

class DynamicAtlasFacadeAdapter {
public:
    // Writes the manager's access into boot's table.
    static void Fill(BootServices& table);
};
