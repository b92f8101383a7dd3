#pragma once
// The Lua console tab: sends lines to the scripts' console entry and shows the output the
// scripts gather in LuaConsole::szContent.
#include <string>
#include <vector>

#include "devtools/IDebugWindow.h"
#include "platform/engine/math/Vector2.h"

class DebugCommandWindow : public IDebugWindow {
public:
    void Init() override;
    void Release() override {}
    void Enter() override {}
    void Leave() override {}
    void Draw() override;
    void Update() override {}

    void Send();
    void Previous();
    void Next();
    void ClearOutput();

    std::string outputText;
    std::string inputText;
    const std::vector<std::string>& sentCommands() const { return sentCommands_; }
    int sentIndex() const { return sentIndex_; }
    Zemble::Vector2 outputScroll;

private:
    std::vector<std::string> sentCommands_;
    int sentIndex_ = 0;
};
