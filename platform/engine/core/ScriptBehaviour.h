#pragma once
// ScriptBehaviour: the base of script components (game components written in C++ and the
// components the host's subsystems are made of). Override the callbacks you need; the frame
// loop calls per-frame callbacks only on types that override them.
//
// Order, per component: Awake (when its game object is first active in a loaded scene),
// OnEnable (each time it becomes live), Start (once, before its first Update, at the start
// phase of the next frame), then per frame Update, LateUpdate and OnGUI (the immediate-mode
// GUI pass); OnDisable when it stops being live; OnDestroy when destroyed (if awoken).
// Between frames: OnApplicationFocus(bool), OnApplicationPause(bool), OnLowMemory and, on
// quit, OnApplicationQuit (before the teardown's OnDisable/OnDestroy). A callback that
// throws a std::exception is logged with the component as context; the others still run.
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Coroutine.h"

namespace Zemble {

class Collider;
class Collider2D;

class ScriptBehaviour : public Behaviour {
    ZEMBLE_COMPONENT(ScriptBehaviour, Behaviour)
public:
    ~ScriptBehaviour() override;

    // Starts `routine` with this component as owner and runs its first step now. Logs an
    // error and returns an empty handle when the game object is inactive.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();

    bool started() const { return started_; }

    // Rendering notifications for the renderers on this object, called by the render loop:
    // about to be rendered by Camera::current() (once per camera and frame, during culling),
    // and seen by some camera this frame / no longer seen (at frame end).
    virtual void OnWillRenderObject() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // On a camera's object: that camera is about to be culled (once per cull, before the
    // renderers' layers and bounds are read, so the step may still change them).
    virtual void OnPreCull() {}
    // On a camera's object: that camera begins and has finished rendering (also a camera
    // rendered by hand inside another's rendering).
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}

    // The component's places in the frame lists (engine use).
    struct FrameSlots {
        int update = -1;
        int fixedUpdate = -1;
        int lateUpdate = -1;
        int gui = -1;
        int notify = -1;
    };

protected:
    virtual void Start() {}
    // Once per fixed step, before Update (Time::deltaTime is the step inside).
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnLowMemory() {}
    // A trigger collider started or stopped overlapping another collider of this or the other
    // object (delivered by the physics step to both objects).
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }

    void EngineEnabled() override;
    void EngineDisabled(bool hierarchy) override;
    void EngineDestroyed() override;

private:
    friend class Engine;
    friend class FrameLists;
    friend class Physics;
    friend class Physics2D;
    friend struct PhysicsInternals;
    bool started_ = false;
    bool startQueued_ = false;
    FrameSlots slots_;
};

} // namespace Zemble
