/*
 * Turns a log entry into one line of text and finds its resources by role. Describe adds most
 * optional parts only when they are set, so a field left at its default usually leaves no trace in
 * the line.
 */
#include "platform/engine/render/FrameLogEntry.h"

namespace Zemble {

namespace {
const char* LoadName(RenderBufferLoadAction a) {
    switch (a) {
    case RenderBufferLoadAction::Load: return "Load";
    case RenderBufferLoadAction::Clear: return "Clear";
    case RenderBufferLoadAction::DontCare: return "DontCare";
    }
    // The enumerators above do not get here; this covers a value outside them.
    return "?";
}
const char* StoreName(RenderBufferStoreAction a) {
    switch (a) {
    case RenderBufferStoreAction::Store: return "Store";
    case RenderBufferStoreAction::Resolve: return "Resolve";
    case RenderBufferStoreAction::StoreAndResolve: return "StoreAndResolve";
    case RenderBufferStoreAction::DontCare: return "DontCare";
    }
    return "?";
}
// The leading space lets the word follow a resource directly, and Live, the normal case, adds
// nothing.
const char* StateName(ResourceState s) {
    switch (s) {
    case ResourceState::Live: return "";
    case ResourceState::Released: return " RELEASED";
    case ResourceState::Undefined: return " UNDEFINED";
    }
    return "";
}
} // namespace

// Gives the first match when a role occurs twice. The pointer leads into resources and goes stale
// when that vector changes.
const FrameLogEntry::Resource* FrameLogEntry::FindResource(const std::string& role) const {
    for (const auto& r : resources)
        if (r.role == role) return &r;
    return nullptr;
}

std::string FrameLogEntry::Describe() const {
    std::string s = "frame " + std::to_string(frame) + " " + queue + " [" + buffer + "] " + opName();
    if (!material.empty()) s += " material=" + material;
    if (!shader.empty()) s += " shader=" + shader;
    // A name without a pass number still prints: a compute dispatch, which stores its kernel name
    // here, reads like "pass=-1(Main)".
    if (pass >= 0 || !passName.empty()) s += " pass=" + std::to_string(pass) + (passName.empty() ? "" : "(" + passName + ")");
    for (const auto& t : targets) {
        s += std::string(t.depth ? " depth=" : " color=") + t.name + "(" + std::to_string(t.id) + ")";
        if (t.mip) s += " mip " + std::to_string(t.mip);
        if (t.face >= 0) s += " face " + std::to_string(t.face);
        if (t.slice) s += " slice " + std::to_string(t.slice);
        s += std::string(" ") + LoadName(t.load) + "/" + StoreName(t.store);
    }
    // A read prints as role=name(id) and a write as role<-name(id), followed by the state.
    for (const auto& r : resources)
        s += " " + r.role + (r.write ? "<-" : "=") + r.name + "(" + std::to_string(r.id) + ")" + StateName(r.state);
    for (const auto& v : values) s += " " + v;
    for (const auto& k : keywords) s += " #" + k;
    if (width || height) s += " " + std::to_string(width) + "x" + std::to_string(height);
    if (count) s += " count=" + std::to_string(count);
    if (bytes) s += " bytes=" + std::to_string(bytes);
    if (!error.empty()) s += " SKIPPED: " + error;
    return s;
}

} // namespace Zemble
