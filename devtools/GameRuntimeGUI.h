#pragma once
// The developer status strip: the Lua build in use (and a newer one when the server has it)
// and three buttons that open the GM, tool and login windows.
class GameRuntimeGUI {
public:
    void OnGUI();
};
