#pragma once
// A tab of the debug window.
class IDebugWindow {
public:
    virtual ~IDebugWindow() = default;
    virtual void Init() = 0;     // once, when registered
    virtual void Release() = 0;  // when its owner is released
    virtual void Enter() = 0;    // becomes the selected tab
    virtual void Leave() = 0;    // stops being the selected tab
    virtual void Draw() = 0;     // its body, each GUI event while selected
    virtual void Update() = 0;   // each frame while selected and the debug window is open
};
