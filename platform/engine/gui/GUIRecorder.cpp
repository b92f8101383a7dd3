/*
 * Collects draw records in a list for the repaint in progress and publishes it as the last frame
 * when the repaint ends. BeginRepaint, Add and EndRepaint must run in that order; LastFrame and
 * the two searches read only the published list, so they never see half a repaint.
 */
#include "platform/engine/gui/GUIRecorder.h"

namespace Zemble {

namespace {

struct State {
    std::vector<GUIDrawRecord> current, last;
    int repaints = 0;
};

State& state() {
    static State s;
    return s;
}

} // namespace

const std::vector<GUIDrawRecord>& GUIRecorder::LastFrame() { return state().last; }
const std::vector<GUIDrawRecord>& GUIRecorder::Current() { return state().current; }
int GUIRecorder::RepaintCount() { return state().repaints; }

std::vector<GUIDrawRecord> GUIRecorder::Find(const std::string& text) {
    std::vector<GUIDrawRecord> out;
    for (const auto& r : state().last)
        if (r.text.find(text) != std::string::npos) out.push_back(r);
    return out;
}

std::vector<GUIDrawRecord> GUIRecorder::OfControl(const std::string& control) {
    std::vector<GUIDrawRecord> out;
    for (const auto& r : state().last)
        if (r.control == control) out.push_back(r);
    return out;
}

void GUIRecorder::BeginRepaint() { state().current.clear(); }
void GUIRecorder::Add(GUIDrawRecord record) { state().current.push_back(std::move(record)); }

void GUIRecorder::EndRepaint() {
    State& s = state();
    s.last = std::move(s.current);
    // A moved-from vector has unspecified contents, so it is cleared before its next use.
    s.current.clear();
    ++s.repaints;
}

void GUIRecorder::Reset() { state() = State{}; }

} // namespace Zemble
