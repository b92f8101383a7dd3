#pragma once
// The resource recorder window's state: only its visible flag; nothing records or draws yet.
class ResourceRecorderRuntimeGUI {
public:
    void ShowWindow() { visible_ = true; }
    bool visible() const { return visible_; }

private:
    bool visible_ = false;
};
