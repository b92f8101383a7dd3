/*
 * Keeps one list of listeners and one stack of cameras for the whole process, and calls out from
 * them at the start and end of frames and cameras. Registering returns a handle that later removes
 * the listener. Camera begins and ends must pair up and nest, because an end pops the top of the
 * stack without comparing it with the camera it was given.
 */
#include "platform/engine/render/RenderLoop.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/render/Camera.h"

namespace Zemble {
namespace {
enum class Event { BeginFrame, EndFrame, BeginCamera, EndCamera };
// Add's callers fill one of the two functions to suit the event and leave the other empty; calling
// an empty one would throw, so the raising code tests it first.
struct Listener {
    int handle;
    Event event;
    RenderLoop::FrameListener frame;
    RenderLoop::CameraListener camera;
};
struct State {
    std::vector<Listener> listeners;
    // The cameras being rendered, outermost first; by handle, as a nested render's scripts may
    // destroy an outer one.
    std::vector<Ref<Camera>> currentStack;
    // Reset leaves this counter alone, so a handle kept from before it cannot remove a listener
    // added later.
    int next = 1;
};
State& state() {
    static State s;
    return s;
}
int Add(Event event, RenderLoop::FrameListener frame, RenderLoop::CameraListener camera) {
    State& s = state();
    s.listeners.push_back({s.next, event, std::move(frame), std::move(camera)});
    return s.next++;
}
// Listeners may add or remove listeners while they run: iterate over a copy, and skip one an
// earlier listener removed (its owner may be gone).
bool StillListed(int handle) {
    const auto& listed = state().listeners;
    return std::any_of(listed.begin(), listed.end(), [handle](const Listener& l) { return l.handle == handle; });
}
void RaiseFrame(Event event, RenderContext& context, const std::vector<Camera*>& cameras) {
    // The copy also keeps a function alive while it removes itself. A listener added during the
    // run is first called at the next event.
    auto listeners = state().listeners;
    for (const Listener& l : listeners)
        if (l.event == event && l.frame && StillListed(l.handle)) l.frame(context, cameras);
}
void RaiseCamera(Event event, RenderContext& context, Camera* camera) {
    auto listeners = state().listeners;
    for (const Listener& l : listeners)
        if (l.event == event && l.camera && StillListed(l.handle)) l.camera(context, camera);
}
// The camera object's live scripts, held across the calls (one may disable another).
template <class F>
void RaiseOnCameraScripts(Camera* camera, F&& call) {
    if (!camera || !camera->IsAlive() || !camera->gameObject()) return;
    std::vector<Ref<ScriptBehaviour>> behaviours;
    for (ScriptBehaviour* behaviour : camera->gameObject()->GetComponents<ScriptBehaviour>()) behaviours.emplace_back(behaviour);
    // Checked at each script's turn, not when collected: one disabled by an earlier script is
    // skipped.
    for (const Ref<ScriptBehaviour>& b : behaviours)
        if (ScriptBehaviour* live = b.get(); live && live->isActiveAndEnabled()) call(*live);
}
} // namespace

int RenderLoop::AddBeginFrameRendering(FrameListener l) { return Add(Event::BeginFrame, std::move(l), {}); }
int RenderLoop::AddEndFrameRendering(FrameListener l) { return Add(Event::EndFrame, std::move(l), {}); }
int RenderLoop::AddBeginCameraRendering(CameraListener l) { return Add(Event::BeginCamera, {}, std::move(l)); }
int RenderLoop::AddEndCameraRendering(CameraListener l) { return Add(Event::EndCamera, {}, std::move(l)); }

void RenderLoop::RemoveListener(int handle) {
    auto& ls = state().listeners;
    ls.erase(std::remove_if(ls.begin(), ls.end(), [handle](const Listener& l) { return l.handle == handle; }), ls.end());
}

void RenderLoop::BeginFrameRendering(RenderContext& context, const std::vector<Camera*>& cameras) {
    RaiseFrame(Event::BeginFrame, context, cameras);
}
void RenderLoop::EndFrameRendering(RenderContext& context, const std::vector<Camera*>& cameras) {
    RaiseFrame(Event::EndFrame, context, cameras);
}

void RenderLoop::BeginCameraRendering(RenderContext& context, Camera* camera) {
    // Pushed before anything is called, so a render nested in a listener stacks on top: with A
    // outside and B inside, B's end leaves A current.
    state().currentStack.emplace_back(camera);
    Camera::SetCurrent(camera);
    RaiseCamera(Event::BeginCamera, context, camera);
    RaiseOnCameraScripts(camera, [](ScriptBehaviour& b) { b.OnPreRender(); });
}

void RenderLoop::EndCameraRendering(RenderContext& context, Camera* camera) {
    // The reverse of the beginning: scripts first, then listeners, both before the pop while the
    // camera is still current.
    RaiseOnCameraScripts(camera, [](ScriptBehaviour& b) { b.OnPostRender(); });
    RaiseCamera(Event::EndCamera, context, camera);
    auto& stack = state().currentStack;
    // The stack may be empty if Reset ran during the render, and popping an empty vector is
    // undefined.
    if (!stack.empty()) stack.pop_back();
    // A nested camera's end gives the outer camera back.
    Camera::SetCurrent(stack.empty() ? nullptr : stack.back().get());
}

void RenderLoop::Reset() {
    state().listeners.clear();
    state().currentStack.clear();
    Camera::SetCurrent(nullptr);
}

} // namespace Zemble
