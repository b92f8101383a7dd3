#pragma once
// Writes the frame rate, the engine's memory and the Lua heap into a text once per measuring
// window, while the developer GUI is open, in a development build, or with the switch on;
// otherwise the text is empty and the window stands still.
#include <string>

#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/Text.h"

class ShowFPS : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ShowFPS, Zemble::ScriptBehaviour)
public:
    float fpsMeasuringDelta = 1;
    // The UI text the line goes to (none: nothing is written).
    Zemble::Ref<Zemble::UI::Text> text;

    // Logs the text; the display is on only for exactly "true".
    static void SetSwich(const std::string& value);
    static bool showSwitch() { return showSwitch_; }
    float frameRate() const { return frameRate_; }
    float elapsed() const { return elapsed_; }
    int frameCount() const { return frameCount_; }

protected:
    void Start() override { elapsed_ = 0; }
    void Update() override;

private:
    void Write(const std::string& value) {
        if (Zemble::UI::Text* t = text.get()) t->SetText(value);
    }
    float elapsed_ = 0;
    int frameCount_ = 0;
    float frameRate_ = 0;
    static inline bool showSwitch_ = false;
};
