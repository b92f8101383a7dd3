/*
 * Shows the shared text LuaConsole::szContent and sends typed lines to the scripts, keeping a
 * history of them. Send stores the line, echoes it into the shared text and passes it to GameRoot;
 * Previous and Next then move sentIndex_ through the stored lines and copy one back into the
 * input.
 */
#include "devtools/DebugCommandWindow.h"

#include <algorithm>

#include "boot/GameRoot.h"
#include "boot/LuaConsole.h"
#include "platform/engine/gui/GUI.h"
#include "platform/engine/gui/GUILayout.h"

using Zemble::GUIContent;
using Zemble::GUILayout;

void DebugCommandWindow::Init() { LuaConsole::szContent = "不要在这里输入指令，这是输出内容"; }

// The line is stored and echoed even when there is no GameRoot to run it.
void DebugCommandWindow::Send() {
    if (inputText.empty()) return;
    sentCommands_.push_back(inputText);
    LuaConsole::szContent += "\n" + inputText;
    if (GameRoot* root = GameRoot::Instance()) root->LuaConsoleGm(inputText);
    inputText.clear();
    // One past the newest, so that the first Previous returns it: after three sends the index is 3
    // and Previous moves it to 2.
    sentIndex_ = int(sentCommands_.size());
    Zemble::GUI::SetKeyboardControl(0);
    // A height far beyond the content asks for the end of the output.
    outputScroll = Zemble::Vector2(0, 9e9f);
}

void DebugCommandWindow::Previous() {
    if (sentCommands_.empty()) return;
    sentIndex_ = std::max(sentIndex_ - 1, 0);
    inputText = sentCommands_[size_t(sentIndex_)];
    Zemble::GUI::SetKeyboardControl(0);
}

// Stops at the newest line; it does not return to an empty input.
void DebugCommandWindow::Next() {
    if (sentCommands_.empty()) return;
    sentIndex_ = std::min(sentIndex_ + 1, int(sentCommands_.size()) - 1);
    inputText = sentCommands_[size_t(sentIndex_)];
    Zemble::GUI::SetKeyboardControl(0);
}

void DebugCommandWindow::ClearOutput() {
    LuaConsole::szContent.clear();
    Zemble::GUI::SetKeyboardControl(0);
}

void DebugCommandWindow::Draw() {
    GUILayout::BeginVertical();
    // Copied afresh on each draw, and the text area's result is ignored, so typing into the output
    // changes nothing.
    outputText = LuaConsole::szContent;
    outputScroll = GUILayout::BeginScrollView(outputScroll);
    GUILayout::TextArea(outputText);
    GUILayout::EndScrollView();
    inputText = GUILayout::TextArea(inputText, {GUILayout::Height(100)});
    bool send = GUILayout::Button(GUIContent("Send"));
    bool previous = GUILayout::Button(GUIContent("上一条"));
    bool next = GUILayout::Button(GUIContent("下一条"));
    bool clear = GUILayout::Button(GUIContent("清除输出历史(清不定时手动点一下，zemble不允许文本过长)"));
    GUILayout::EndVertical();
    if (send) Send();
    if (previous) Previous();
    if (next) Next();
    if (clear) ClearOutput();
}
