#pragma once
// Shared pieces of the engine tests: the log capture and a component that records its callbacks.
#include <string>
#include <vector>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "support/LogCapture.h"

namespace EngineTests {

using testsupport::LogCapture;

// Every callback appends "<label>.<Callback>" to the shared journal.
class Recorder : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Recorder, Zemble::ScriptBehaviour)
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    std::string label = "?";

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnLowMemory() override { Note("LowMemory"); }
    void OnTransformParentChanged() override { Note("ParentChanged"); }

private:
    void Note(const char* what) { Journal().push_back(label + "." + what); }
};

// Adds a Recorder labelled `label` to a new game object (label set before callbacks can see it
// only for objects made inactive first; callers usually clear the journal afterwards).
Zemble::GameObject* MakeRecorded(const std::string& name, const std::string& label, Zemble::GameObject* parent = nullptr);

} // namespace EngineTests
